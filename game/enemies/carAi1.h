#pragma once

#include "game/enemies/EnemyVehicle.h"

namespace game {

// The gangster: fires a torpedo every 2 s while any gangster's zone holds the player; 5 hits end it.
class carAi1 : public EnemyVehicle {
  public:
    static void describe(engine::Describe<carAi1>& d);

    carAi1();

    using EnemyVehicle::ChangeHealth;
    using EnemyVehicle::death;
    using EnemyVehicle::Delay1;
};

}  // namespace game
