#pragma once

#include "app/CommandLine.h"

namespace app {

// Runs the game with no window, no GPU and no sound device, at a fixed frame time.
int runHeadless(const CommandLine& options);

}  // namespace app
