#pragma once

#include "platform/core/Behaviour.h"

namespace game {

// The car's touch controls. Their values feed the vehicle physics input.
class carcontrollerhandler : public engine::Behaviour {
  public:
    static float raceval;   // throttle: 1 forward, -1 reverse, 0 released
    static float steerval;  // clamped steering value
};

}  // namespace game
