#include "game/forms/ShootScript.h"

namespace game {

bool ShootScript::isrobo = true;
bool ShootScript::iscaractive = false;
bool ShootScript::isJetactive = false;
bool ShootScript::engineon1122 = false;

}  // namespace game
