#include "game/vehicles/CarScript.h"

namespace game {

bool CarScript::ismove = false;

}  // namespace game
