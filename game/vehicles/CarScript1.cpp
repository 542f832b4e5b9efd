#include "game/vehicles/CarScript1.h"

namespace game {

bool CarScript1::ismove = false;

}  // namespace game
