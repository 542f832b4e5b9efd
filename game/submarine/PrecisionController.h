#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Camera;
class Image;
}  // namespace engine

namespace game {

// The aim button: a narrow view with the rear sight shown, or the normal view.
class PrecisionController : public engine::Behaviour {
  public:
    static void describe(engine::Describe<PrecisionController>& d);

    engine::Ref<engine::Camera> playerCamera;   // the camera to zoom, default none
    engine::Ref<engine::Image> rearSightImage;  // the aiming sight, default none
    bool isPrecisionMode = false;               // (working) the narrow view is on

    void SwitchAimMode();

    void Start() override;
};

}  // namespace game
