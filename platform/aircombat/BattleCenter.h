#pragma once

#include "platform/core/Behaviour.h"

namespace engine {

// The middle of an air battle: pilots that stray too far fly back to it.
class BattleCenter : public Behaviour {
  public:
    static void describe(Describe<BattleCenter>& d);

    bool FixedFloor = false;  // pilots keep their aim point no lower than the centre, default false
};

}  // namespace engine
