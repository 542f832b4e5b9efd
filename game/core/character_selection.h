#pragma once

#include "platform/core/Behaviour.h"

namespace game {

// The second garage. Only its global flag exists so far.
class character_selection : public engine::Behaviour {
  public:
    // The watch-video button asked for a rewarded ad: the next earned reward pays 1000 cash.
    static bool isrewardedgiven;
};

}  // namespace game
