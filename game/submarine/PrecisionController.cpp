/*
 * Toggles the camera between a narrow and a normal field of view, keeping the rear sight visible
 * only in the narrow one.
 */
#include "game/submarine/PrecisionController.h"

#include "platform/cameras/Camera.h"
#include "platform/core/Describe.h"
#include "platform/ui/Image.h"

namespace game {

void PrecisionController::describe(engine::Describe<PrecisionController>& d) {
    d.field("playerCamera", &PrecisionController::playerCamera)
        .field("rearSightImage", &PrecisionController::rearSightImage);
    d.method("SwitchAimMode", &PrecisionController::SwitchAimMode);
}

void PrecisionController::Start() {
    isPrecisionMode = false;
    rearSightImage->SetEnabled(false);
}

void PrecisionController::SwitchAimMode() {
    // Flipped first, because both the view angle (15 or 60 degrees) and the sight follow the new
    // value.
    isPrecisionMode = !isPrecisionMode;
    playerCamera->fieldOfView = isPrecisionMode ? 15.0f : 60.0f;
    rearSightImage->SetEnabled(isPrecisionMode);
}

}  // namespace game
