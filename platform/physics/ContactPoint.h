#pragma once

#include "platform/math/Vector3.h"

namespace engine {

// One point of contact as seen from the body an event is addressed to.
struct ContactPoint {
    Vector3 point;            // world position midway between the two surfaces, metres
    Vector3 normal;           // unit normal pointing from the other body towards this one
    float separation = 0.0f;  // distance between the surfaces in metres; negative when they overlap
};

}  // namespace engine
