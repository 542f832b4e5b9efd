/*
 * Passes a landed bullet to the shooter's character damage first, then to the struck object as a
 * damage package.
 */
#include "game/combat/BulletDamage.h"

#include "game/shared/DamagePackage.h"
#include "game/shared/Hits.h"
#include "platform/character/Shooter.h"
#include "platform/character/ShotHit.h"
#include "platform/core/GameObject.h"

namespace game {

void BulletLanded(const engine::ShotHit& hit) {
    engine::Shooter::DamageCharacter(hit);
    if (hit.counted || !hit.object) return;
    // The cast drops the fraction, so 7.9 arrives as 7.
    Hits::ApplyDamage(*hit.object, DamagePackage{static_cast<int>(hit.damage), {}});
}

}  // namespace game
