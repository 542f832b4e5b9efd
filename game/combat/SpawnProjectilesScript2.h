#pragma once

#include "game/combat/ProjectileLauncher.h"

namespace game {

// A two-muzzle launcher: each shot makes a copy at each muzzle.
class SpawnProjectilesScript2 : public ProjectileLauncher {
  public:
    static void describe(engine::Describe<SpawnProjectilesScript2>& d);

    engine::Ref<engine::GameObject> firePoint1;  // second muzzle, default none

    void SpawnVFX() override;
};

}  // namespace game
