#pragma once

#include <cstdint>
#include <random>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace engine {

// The one seedable generator behind the game's randomness.
class Random {
  public:
    static void InitState(uint32_t seed);
    // min <= result < maxExclusive; returns min when the range is empty.
    static int Range(int min, int maxExclusive);
    // min <= result <= max.
    static float Range(float min, float max);
    static float value();  // 0..1 inclusive
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Quaternion rotation();

    static std::mt19937& generator();
};

}  // namespace engine
