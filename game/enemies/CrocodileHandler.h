#pragma once

#include "platform/core/Behaviour.h"

namespace game {

// The crocodile's attack buttons. Each flag marks an attack whose hit is pending.
class CrocodileHandler : public engine::Behaviour {
  public:
    static bool isbite;
    static bool isroundattack;
    static bool ismoveattack;
};

}  // namespace game
