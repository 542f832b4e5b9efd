#pragma once

#include "game/enemies/EnemyVehicle.h"

namespace game {

// The enemy car: drives at the player's body, faces it and fires its launcher every second; 51 hits end it.
class carAi : public EnemyVehicle {
  public:
    static void describe(engine::Describe<carAi>& d);

    engine::Ref<engine::GameObject> jet;  // the player's jet body, default none

    carAi();

    using EnemyVehicle::ChangeHealth;
    using EnemyVehicle::Delay1;

  protected:
    const engine::Ref<engine::GameObject>& jetBody() const override { return jet; }
};

}  // namespace game
