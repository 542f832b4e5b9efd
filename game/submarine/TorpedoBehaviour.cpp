/*
 * Moves an activated torpedo by one ray-tested step per frame and destroys it on a strike or when
 * its time runs out. Until ActivateTorpedo is called, Update returns first, so lifetime does not
 * run down either.
 */
#include "game/submarine/TorpedoBehaviour.h"

#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace game {

void TorpedoBehaviour::describe(engine::Describe<TorpedoBehaviour>& d) {
    d.field("lifetime", &TorpedoBehaviour::lifetime).field("speed", &TorpedoBehaviour::speed);
    d.method("ActivateTorpedo", &TorpedoBehaviour::ActivateTorpedo);
}

void TorpedoBehaviour::ActivateTorpedo() { isActivated = true; }

void TorpedoBehaviour::Update() {
    if (!isActivated) return;
    const float dt = engine::Time::deltaTime();
    const engine::Vector3 step = transform().forward() * speed * dt;
    lifetime -= dt;
    if (lifetime <= 0.0f) {
        // Expiry is checked before the ray, so the last frame neither moves nor strikes.
        engine::Object::Destroy(&gameObject());
        return;
    }
    engine::RaycastHit hit;
    // The ray is exactly as long as the step, 2 units at speed 100 and a 0.02 second frame, so a
    // thin collider between two positions is still met.
    if (!engine::Physics::Raycast(transform().position(), transform().forward(), hit, step.magnitude())) {
        transform().SetPosition(transform().position() + step);
        return;
    }
    hit.collider->gameObject().SendMessage("OnTorpedoHit", {},
                                           engine::SendMessageOptions::DontRequireReceiver);
    engine::Object::Destroy(&gameObject());
}

}  // namespace game
