#include "game/vehicles/carcontrollerhandler.h"

namespace game {

float carcontrollerhandler::raceval = 0.0f;
float carcontrollerhandler::steerval = 0.0f;

}  // namespace game
