#include "game/flight/flycontroller.h"

namespace game {

bool flycontroller::up = false;
bool flycontroller::down = false;
bool flycontroller::left = false;
bool flycontroller::right = false;
bool flycontroller::up1 = false;
bool flycontroller::down1 = false;

}  // namespace game
