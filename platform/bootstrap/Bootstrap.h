#pragma once

namespace engine {

class Engine;

// Makes an engine ready to run: registers the engine's own component types under the names content
// uses, then makes every service in its place in the frame order. The game, the tools and the test
// harness all start an engine through here.
void Bootstrap(Engine& engine);

}  // namespace engine
