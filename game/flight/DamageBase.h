#pragma once

#include "platform/aircombat/DamageDealer.h"

namespace game {

// What every damage dealer of the air combat carries (the kit's dealer: the impact effect, who fired
// it, how much it hurts and whom it is meant for). The launcher that makes a projectile fills Owner;
// the hit itself lands through Hits.
class DamageBase : public engine::DamageDealer {
  public:
    static void describe(engine::Describe<DamageBase>& d);
};

}  // namespace game
