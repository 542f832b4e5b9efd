#pragma once

#include <cstdint>

namespace engine {

// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction : uint8_t { Ignore, Collide };

}  // namespace engine
