#pragma once

#include "game/vehicles/PlayerBody.h"

namespace game {

// The player's jet body: 2 health and a fiftieth of the bar per hit, so the 51st hit wrecks it.
class CarScript1 : public PlayerBody {
  public:
    static bool ismove;  // the race pedal is held; nothing reads it, default false

    static void describe(engine::Describe<CarScript1>& d);

    CarScript1();
};

}  // namespace game
