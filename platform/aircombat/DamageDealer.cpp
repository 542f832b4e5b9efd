/*
 * Describes the data that a projectile carries. No logic runs here: WeaponLauncher::Shoot
 * overwrites Owner, and sometimes TargetTag, on each copy it makes.
 */
#include "platform/aircombat/DamageDealer.h"

#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"

namespace engine {

void DamageDealer::describe(Describe<DamageDealer>& d) {
    d.field("Effect", &DamageDealer::Effect)
        .field("LifeTimeEffect", &DamageDealer::LifeTimeEffect)
        .field("Owner", &DamageDealer::Owner)
        .field("Damage", &DamageDealer::Damage)
        .field("TargetTag", &DamageDealer::TargetTag);
}

}  // namespace engine
