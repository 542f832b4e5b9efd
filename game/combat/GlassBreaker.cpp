/*
 * Records the body's velocity in each physics step; on hitting a pane it restores that velocity,
 * slowed, then judges from the impact speed whether the pane breaks.
 */
#include "game/combat/GlassBreaker.h"

#include "game/combat/BreakGlass.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void GlassBreaker::FixedUpdate() {
    vel = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>())->velocity();
}

void GlassBreaker::OnCollisionEnter(const engine::Collision& collision) {
    BreakGlass* pane = collision.gameObject ? collision.gameObject->GetComponent<BreakGlass>() : nullptr;
    if (!pane) return;
    g = engine::Ref<BreakGlass>(pane);
    engine::Rigidbody& body = *engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
    // The contact has already bounced it back: it goes on from where it was headed, slowed.
    body.SetVelocity(vel * pane->SlowdownCoefficient);
    const float speed = collision.relativeVelocity.magnitude();
    // The impulse test is tried only when the velocity test fails. At speed 1.5 and mass 2, 1.5
    // misses a limit of 2, but the impulse of 3 reaches it.
    if (pane->BreakByVelocity && speed >= pane->BreakVelocity)
        pane->BreakIt();
    else if (pane->BreakByImpulse && speed * body.mass() >= pane->BreakImpulse)
        pane->BreakIt();
}

}  // namespace game
