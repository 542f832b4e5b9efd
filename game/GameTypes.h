#pragma once

namespace game {

// Registers every behaviour of the game under the name content uses for it, and the hooks through
// which one subsystem reaches another without including it (hit receivers, the ad reward claim).
// Each folder does its share in its own Types file.
void RegisterGameTypes();

}  // namespace game
