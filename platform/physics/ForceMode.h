#pragma once

#include <cstdint>

namespace engine {

// How a force or torque changes a body. Force and Acceleration act over the next step; Impulse and
// VelocityChange change the velocity at once. Force and Impulse are divided by mass (or inertia).
enum class ForceMode : uint8_t { Force, Acceleration, Impulse, VelocityChange };

}  // namespace engine
