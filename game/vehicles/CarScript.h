#pragma once

#include "game/vehicles/PlayerBody.h"

namespace game {

// The player's car body: 5 health and a twentieth of the bar per hit, so the 21st hit wrecks it.
class CarScript : public PlayerBody {
  public:
    static bool ismove;  // the race pedal is held; nothing reads it, default false

    static void describe(engine::Describe<CarScript>& d);

    CarScript();
};

}  // namespace game
