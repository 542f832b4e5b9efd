#pragma once

namespace testing_support {

// The game's program-wide state as at launch: its types and the joins between its subsystems
// registered, every game global flag at its start value, and the robot controller's aiming flag and
// hit counter, which the game reads, cleared.
void ResetGameGlobals();

// Holds that state for one test: set when the test begins and again when it ends, so no test sees
// what another left behind. A fixture lists it first among its bases or members, so the reset comes
// before its engine starts and after it goes.
class GameGlobals {
  public:
    GameGlobals() { ResetGameGlobals(); }
    ~GameGlobals() { ResetGameGlobals(); }
    GameGlobals(const GameGlobals&) = delete;
    GameGlobals& operator=(const GameGlobals&) = delete;
};

}  // namespace testing_support
