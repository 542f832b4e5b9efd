/*
 * Defines the rewarded-ad flag, one value shared by all instances and initially false.
 */
#include "game/core/character_selection.h"

namespace game {

bool character_selection::isrewardedgiven = false;

}  // namespace game
