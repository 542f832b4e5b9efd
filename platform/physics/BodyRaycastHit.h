#pragma once

#include <cstdint>

#include "platform/math/Vector3.h"
#include "platform/physics/BodyId.h"

namespace engine {

// A ray's hit on one shape of a body, as the world reports it.
struct BodyRaycastHit {
    BodyId body;            // body whose shape was hit
    uint64_t userTag = 0;   // that body's user tag
    uint64_t shapeTag = 0;  // tag of the shape that was hit
    Vector3 point;          // world hit position, metres
    Vector3 normal;         // unit surface normal at the hit, facing the ray origin's side
    float distance = 0.0f;  // from the ray origin to the hit, metres
};

}  // namespace engine
