#pragma once

#include "game/enemies/EnemyVehicle.h"

namespace game {

// The second enemy car: as the first, but it leaves its rigid body as the scene set it.
class carAiNw : public EnemyVehicle {
  public:
    static void describe(engine::Describe<carAiNw>& d);

    engine::Ref<engine::GameObject> jet;  // the player's jet body, default none

    carAiNw();

    using EnemyVehicle::ChangeHealth;
    using EnemyVehicle::Delay1;

  protected:
    const engine::Ref<engine::GameObject>& jetBody() const override { return jet; }
};

}  // namespace game
