#pragma once

#include "game/combat/ProjectileLauncher.h"

namespace game {

// A launcher for buttons and animation events: a shot raises the animator's "Mattack" for 0.2 s,
// and shots meanwhile are ignored.
class SpawnProjectilesScript : public ProjectileLauncher {
  public:
    static void describe(engine::Describe<SpawnProjectilesScript>& d);

    engine::Ref<engine::GameObject> firePoint1;  // a second muzzle this launcher never uses, default none
    bool isonce = false;                         // a shot is under way

    void SpawnVFX() override;
    // Ends the shot under way.
    void Delayforattack();
};

}  // namespace game
