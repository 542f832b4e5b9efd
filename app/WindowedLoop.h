#pragma once

#include "app/CommandLine.h"

namespace app {

// Runs the game in its window until it is closed or the game quits; with --screenshot, renders
// the asked number of frames (at a fixed frame time, so shots repeat), writes the last one as a PNG
// and exits.
int runWindowed(const CommandLine& options);

}  // namespace app
