#pragma once

#include "platform/core/Behaviour.h"

namespace game {

// The form switching controller. Its global form flags; exactly one form flag is true while a form is
// settled.
class ShootScript : public engine::Behaviour {
  public:
    static bool isrobo;        // the player is in robot form
    static bool iscaractive;   // the player is in car form
    static bool isJetactive;   // the player is in jet form
    static bool engineon1122;  // the car's engine is running
};

}  // namespace game
