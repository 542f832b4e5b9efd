#include "game/missions/PlayerEnter.h"

namespace game {

int PlayerEnter::count = 0;

}  // namespace game
