/*
 * Each call shakes and spawns one projectile at firePoint, with no gate between shots.
 */
#include "game/combat/SpawnProjectilesScript1.h"

#include "platform/core/Describe.h"

namespace game {

void SpawnProjectilesScript1::describe(engine::Describe<SpawnProjectilesScript1>& d) {
    d.inherit<ProjectileLauncher>();
}

void SpawnProjectilesScript1::SpawnVFX() {
    shake();
    spawnAt(firePoint);
}

}  // namespace game
