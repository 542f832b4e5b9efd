#pragma once

#include "platform/physics/ShapeDesc.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace engine::detail {

// Where a collider's shape sits in the body that carries it.
class ColliderPlacement {
  public:
    // In the space of frame (position and rotation, not scale): a rigidbody's transform, or the collider's
    // own transform for a static body.
    static ShapeDesc relativeTo(const Collider& collider, const Transform& frame);
    static bool same(const ShapeDesc& a, const ShapeDesc& b);
};

}  // namespace engine::detail
