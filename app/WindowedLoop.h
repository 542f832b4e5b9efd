#pragma once

#include "app/CommandLine.h"

namespace app {

// Runs the game in its window until it is closed, the game quits or --frames have run; with
// --screenshot, renders
// the asked number of frames (at a fixed frame time, so shots repeat), writes the last one as a PNG
// and exits.
int runWindowed(const CommandLine& options);

}  // namespace app
