/*
 * Swaps control between the robot and this object by disabling one ThirdPersonController, enabling
 * the other and pointing the shared camera at whichever is live. OnEnable takes over, and handBack
 * undoes it from either Update or OnDisable. The inPlay_ flag links these paths, so one takeover
 * leads to at most one hand-back.
 */
#include "game/forms/TornadoForm.h"

#include "platform/character/ThirdPersonCamera.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void TornadoForm::describe(engine::Describe<TornadoForm>& d) {
    d.field("robot", &TornadoForm::robot)
        .field("view", &TornadoForm::view)
        .field("buttons", &TornadoForm::buttons);
}

void TornadoForm::OnEnable() {
    engine::ThirdPersonController& player = *robot;
    transform().SetPosition(player.transform().position());
    transform().SetRotation(player.transform().rotation());
    player.SetEnabled(false);
    if (auto* own = GetComponent<engine::ThirdPersonController>()) own->SetEnabled(true);
    engine::ThirdPersonCamera& camera = *view;
    camera.target = engine::Ref<engine::Transform>(&transform());
    camera.character =
        engine::Ref<engine::ThirdPersonController>(GetComponent<engine::ThirdPersonController>());
    inPlay_ = true;
}

// Stopped by the robot gate, the tornado turns back into the robot where it stands.
void TornadoForm::Update() {
    // Without a Rigidbody the form stays in play until something disables it.
    const engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    if (!inPlay_ || !body || !body->isKinematic()) return;
    // Handing back clears inPlay_, so an OnDisable that follows from the deactivation below finds
    // nothing left to do.
    handBack();
    gameObject().SetActive(false);
}

void TornadoForm::OnDisable() {
    if (inPlay_) handBack();
}

void TornadoForm::handBack() {
    inPlay_ = false;
    if (auto* own = GetComponent<engine::ThirdPersonController>()) own->SetEnabled(false);
    engine::ThirdPersonController& player = *robot;
    player.transform().SetPosition(transform().position());
    player.transform().SetRotation(transform().rotation());
    player.SetEnabled(true);
    engine::ThirdPersonCamera& camera = *view;
    camera.target = engine::Ref<engine::Transform>(&player.transform());
    camera.character = robot;
    // Only buttons may be left unset; robot and view are used without a test.
    if (buttons) buttons->SetActive(true);
}

}  // namespace game
