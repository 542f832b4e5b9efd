#include "game/core/CarScript.h"

namespace game {

bool CarScript::ismove = false;

}  // namespace game
