#pragma once

#include <vector>

#include "tests/game/bot/Bot.h"

namespace bot {

// The ten story levels as the bot plays them, one script each (README.md beside this file).
LevelScript levelOne();
LevelScript levelTwo();
LevelScript levelThree();
LevelScript levelFour();
LevelScript levelFive();
LevelScript levelSix();
LevelScript levelSeven();
LevelScript levelEight();
LevelScript levelNine();
LevelScript levelTen();
// The ten in order, as a new player meets them.
std::vector<LevelScript> allLevels();

}  // namespace bot
