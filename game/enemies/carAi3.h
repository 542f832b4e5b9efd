#pragma once

#include "game/enemies/EnemyVehicle.h"

namespace game {

// The armed walker: runs at the player's body and shoots from close by; 51 hits end it.
class carAi3 : public EnemyVehicle {
  public:
    static void describe(engine::Describe<carAi3>& d);

    engine::Ref<engine::GameObject> jet;  // the player's jet body, default none

    carAi3();

    using EnemyVehicle::ChangeHealth;
    using EnemyVehicle::Delay;
    using EnemyVehicle::Delay1;

  protected:
    const engine::Ref<engine::GameObject>& jetBody() const override { return jet; }
};

}  // namespace game
