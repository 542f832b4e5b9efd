#pragma once

#include "game/combat/ProjectileLauncher.h"

namespace game {

// A single-muzzle launcher, fired by the enemy vehicles.
class SpawnProjectilesScript1 : public ProjectileLauncher {
  public:
    static void describe(engine::Describe<SpawnProjectilesScript1>& d);

    void SpawnVFX() override;
};

}  // namespace game
