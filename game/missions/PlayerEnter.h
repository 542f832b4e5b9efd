#pragma once

#include "platform/core/Behaviour.h"

namespace game {

// A rescued person heading for the rescue destination. Its global rescue counter.
class PlayerEnter : public engine::Behaviour {
  public:
    static int count;  // rescued people who reached a "Destination" volume
};

}  // namespace game
