#pragma once

#include "game/missions/TeleportGate.h"

namespace game {

// The teleport gate that ends at the car transformation trigger.
class TrigerActive : public TeleportGate {
  public:
    static void describe(engine::Describe<TrigerActive>& d);

    engine::Ref<engine::GameObject> cartrigger;  // shown when the teleport is over, default none

  protected:
    engine::GameObject& revealed() const override;
};

}  // namespace game
