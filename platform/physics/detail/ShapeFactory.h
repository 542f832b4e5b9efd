#pragma once

#include <memory>
#include <vector>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "platform/physics/ShapeDesc.h"
#include "platform/physics/detail/ShapeInstance.h"

namespace engine::detail {

struct BuiltShapes {
    std::unique_ptr<btCollisionShape> root;
    std::vector<std::unique_ptr<btCollisionShape>> children;  // owned parts of a compound root
    std::vector<ShapeInstance> instances;
};

// Turns collider descriptions into Bullet shapes. A single collider at the body origin is used as it is;
// anything else becomes a compound whose child i is description i, which is how contacts name the shape.
class ShapeFactory {
  public:
    // Throws std::invalid_argument naming the collider and field for a malformed description.
    static BuiltShapes build(const std::vector<ShapeDesc>& descs);
    // Inertia of the built shape for a mass; a body without colliders turns like a small ball.
    static btVector3 inertia(const btCollisionShape& root, bool hasShapes, float mass);

  private:
    static ShapeInstance instance(const ShapeDesc& desc, std::size_t index);
    static std::unique_ptr<btCollisionShape> primitive(const ShapeInstance& shape);
};

}  // namespace engine::detail
