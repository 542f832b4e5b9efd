#include "game/enemies/CrocodileHandler.h"

namespace game {

bool CrocodileHandler::isbite = false;
bool CrocodileHandler::isroundattack = false;
bool CrocodileHandler::ismoveattack = false;

}  // namespace game
