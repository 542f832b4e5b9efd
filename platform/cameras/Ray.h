#pragma once

#include "platform/math/Vector3.h"

namespace engine {

// A half-line from a point, as a camera casts through a screen point.
struct Ray {
    Vector3 origin;     // start, world units, default the world origin
    Vector3 direction;  // unit length, default zero (no direction)

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
