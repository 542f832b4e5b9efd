/*
 * Spins the pickup and, when a collider enters it, switches on the matching torpedo power-up in
 * that object's Weapons.
 */
#include "game/submarine/PowerUpPickup.h"

#include "game/submarine/Weapons.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"

namespace game {

void PowerUpPickup::describe(engine::Describe<PowerUpPickup>& d) {
    d.field("kind", &PowerUpPickup::kind)
        .field("duration", &PowerUpPickup::duration)
        .field("spinSpeed", &PowerUpPickup::spinSpeed);
}

void PowerUpPickup::Update() { transform().Rotate({0.0f, spinSpeed * engine::Time::deltaTime(), 0.0f}); }

void PowerUpPickup::OnTriggerEnter(engine::Collider& other) {
    // Weapons is sought on the root because the collider that enters may belong to a child part.
    // Anything whose root has none is ignored.
    Weapons* weapons = other.transform().root().gameObject().GetComponent<Weapons>();
    if (weapons == nullptr) return;
    if (kind == PowerUpKind::GuidedTorpedos)
        weapons->ActivateGuidedTorpedos(duration);
    else
        weapons->ActivateMultipleTorpedos(duration);
}

}  // namespace game
