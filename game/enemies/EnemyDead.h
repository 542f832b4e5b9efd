#pragma once

#include "game/flight/FlightOnDead.h"

namespace game {

// An enemy aircraft's reaction to its own destruction.
class EnemyDead : public FlightOnDead {
  public:
    static void describe(engine::Describe<EnemyDead>& d);

    void OnDead(engine::GameObject* killer) override;
};

}  // namespace game
