#pragma once

namespace game {

// Registers every behaviour of the game under the name content uses for it.
void RegisterGameTypes();

}  // namespace game
