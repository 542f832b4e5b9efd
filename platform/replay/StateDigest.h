#pragma once

#include <cstdint>

namespace engine {

class Engine;

// A fingerprint of where the run stands: every active object's name, place and turn, and the clock.
// A recorded run and its replay end with the same one, or the replay went another way.
std::uint64_t StateDigest(Engine& engine);

}  // namespace engine
