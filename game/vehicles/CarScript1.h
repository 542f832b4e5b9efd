#pragma once

#include "platform/core/Behaviour.h"

namespace game {

// The second player car. Its global pedal flag.
class CarScript1 : public engine::Behaviour {
  public:
    static bool ismove;  // the race pedal is held

    float PlayerHealth = 100.0f;  // health of the body, 100 when made
};

}  // namespace game
