#include "game/combat/pull_obj.h"

namespace game {

int pull_obj::count = 0;
int pull_obj::countbox = 0;

}  // namespace game
