/*
 * Turns new presses into OnMouseDown calls, once per frame. beginFrame gathers the presses from
 * touches and the mouse, and press takes each one through the UI test, the main camera's ray and
 * the raycast. A press that fails at one of these stages ends there without a call.
 */
#include "platform/picking/PickingSystem.h"

#include "platform/cameras/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/UiSystem.h"

namespace engine {

void PickingSystem::beginFrame() {
    const InputSystem& input = engine_.system<InputSystem>();
    for (const Touch& touch : input.touches())
        if (touch.phase == TouchPhase::Began) press(touch.fingerId, touch.position);
    if (input.mouseAsTouch || !input.mouseButtonDown(0)) return;
    // A captured mouse turns the view; what it presses is what the view centres on.
    const Vector2 centre(static_cast<float>(Screen::width()) / 2, static_cast<float>(Screen::height()) / 2);
    // On a 1920 by 1080 screen a captured mouse presses at (960, 540).
    press(PointerEventData::kMousePointer, input.cursorLocked() ? centre : input.mousePosition());
}

void PickingSystem::press(int pointerId, Vector2 screen) {
    const UiSystem* ui = engine_.findSystem<UiSystem>();
    // The UI system is optional; without one, the press goes straight on to the camera.
    if (ui && ui->isPointerOverUi(pointerId)) return;
    Camera* camera = Camera::main().get();
    if (!camera) return;
    const Ray ray = camera->ScreenPointToRay(Vector3(screen.x, screen.y, 0));
    RaycastHit hit;
    if (!Physics::Raycast(ray.origin, ray.direction, hit, Physics::Infinity, Physics::DefaultRaycastLayers,
                          QueryTriggerInteraction::Collide))
        return;
    // The receivers are gathered before the first call, so a handler that changes an object's
    // components does not disturb the walk over them.
    std::vector<Ref<Behaviour>> receivers;
    const auto collect = [&receivers](const GameObject& object) {
        for (const auto& component : object.components())
            if (auto* b = dynamic_cast<Behaviour*>(component.get())) receivers.emplace_back(b);
    };
    GameObject& struck = hit.collider->gameObject();
    collect(struck);
    // A collider on the rigidbody's own object is already collected; taking it again would call
    // its behaviours twice.
    if (Rigidbody* body = hit.collider->attachedRigidbody(); body && &body->gameObject() != &struck)
        collect(body->gameObject());
    for (const Ref<Behaviour>& receiver : receivers) {
        Behaviour* b = receiver.get();
        // An earlier handler in this loop may have destroyed this receiver or deactivated its
        // object.
        if (!b || !b->gameObject().activeInHierarchy()) continue;
        engine_.guarded(b, "OnMouseDown", [b] { b->OnMouseDown(); });
    }
}

}  // namespace engine
