#pragma once

#include "platform/core/Behaviour.h"

namespace game {

// The tornado's pull on tagged objects. Its global destruction counters.
class pull_obj : public engine::Behaviour {
  public:
    static int count;     // pillars ("PullPillar") destroyed by the tornado
    static int countbox;  // boxes ("Pullable") destroyed by the tornado
};

}  // namespace game
