#pragma once

#include "platform/core/Behaviour.h"

namespace game {

// A gangster's watch volume. Its global flag.
class gangstermanger : public engine::Behaviour {
  public:
    static bool islookat;  // the player is inside a gangster's watch volume
};

}  // namespace game
