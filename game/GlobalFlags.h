#pragma once

namespace game {

// Every class-wide flag of every game class back at the value it has when the application starts,
// as if the game had just been launched. A class that gains a flag adds it here.
void ResetGlobalFlags();

}  // namespace game
