#pragma once

#include "game/enemies/EnemyVehicle.h"

namespace game {

// A wreck-to-be that never moves or fires; 6 hits leave it dark with its rotor stopped.
class carAi2 : public EnemyVehicle {
  public:
    static void describe(engine::Describe<carAi2>& d);

    carAi2();

    using EnemyVehicle::ChangeHealth;
};

}  // namespace game
