/*
 * One call gives a single shake and two projectiles, first at firePoint and then at firePoint1,
 * with no gate between shots.
 */
#include "game/combat/SpawnProjectilesScript2.h"

#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"

namespace game {

void SpawnProjectilesScript2::describe(engine::Describe<SpawnProjectilesScript2>& d) {
    d.inherit<ProjectileLauncher>();
    d.field("firePoint1", &SpawnProjectilesScript2::firePoint1);
}

void SpawnProjectilesScript2::SpawnVFX() {
    shake();
    spawnAt(firePoint);
    spawnAt(firePoint1);
}

}  // namespace game
