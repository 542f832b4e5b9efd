#pragma once

#include "platform/core/Behaviour.h"

namespace game {

// The flight buttons. Each flag is true while its button is held.
class flycontroller : public engine::Behaviour {
  public:
    static bool up;
    static bool down;
    static bool left;
    static bool right;
    static bool up1;
    static bool down1;
};

}  // namespace game
