#pragma once

#include <cstdint>

#include <LinearMath/btTransform.h>

#include "platform/physics/ShapeDesc.h"

namespace engine::detail {

// A body's collider in the form the exact queries use: sizes plus the pose relative to the body.
struct ShapeInstance {
    ShapeType type = ShapeType::Box;
    btVector3 halfExtents{0, 0, 0};  // box only
    btScalar radius = 0;             // sphere and capsule
    btScalar halfSegment = 0;        // capsule: half the distance between its cap centres
    btTransform local = btTransform::getIdentity();
    bool offset = false;  // local differs from identity
    uint64_t tag = 0;
};

}  // namespace engine::detail
