#pragma once

namespace engine {

// Registers the engine's own components (physics, UI, cameras...) under the names content uses.
// Safe to call more than once; every Engine calls it.
void RegisterPlatformTypes();

}  // namespace engine
