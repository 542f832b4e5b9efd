#include "game/enemies/gangstermanger.h"

namespace game {

bool gangstermanger::islookat = false;

}  // namespace game
