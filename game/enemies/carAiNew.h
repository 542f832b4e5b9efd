#pragma once

#include "game/enemies/EnemyVehicle.h"

namespace game {

// The helicopter: flies at the player's body and fires torpedoes twice a second within 65 units; 51 hits drop
// it as a dark wreck.
class carAiNew : public EnemyVehicle {
  public:
    static void describe(engine::Describe<carAiNew>& d);

    engine::Ref<engine::GameObject> Jet;  // the player's jet body, default none

    carAiNew();

    using EnemyVehicle::ChangeHealth;

  protected:
    const engine::Ref<engine::GameObject>& jetBody() const override { return Jet; }
};

}  // namespace game
