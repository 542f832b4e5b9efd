/*
 * Defines a static flag that starts out false.
 */
#include "game/core/gangstermanger.h"

namespace game {

bool gangstermanger::islookat = false;

}  // namespace game
