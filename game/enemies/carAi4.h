#pragma once

#include "game/enemies/EnemyVehicle.h"

namespace game {

// The twin-gun walker: runs at the player's body, stands against the jet, fires both guns every second. No
// hit ends it: only the tornado and the robot's own counted shots do.
class carAi4 : public EnemyVehicle {
  public:
    static void describe(engine::Describe<carAi4>& d);

    engine::Ref<engine::GameObject> jet;  // the player's jet body, default none

    carAi4();

    using EnemyVehicle::Delay;
    using EnemyVehicle::Delay1;

  protected:
    const engine::Ref<engine::GameObject>& jetBody() const override { return jet; }
};

}  // namespace game
