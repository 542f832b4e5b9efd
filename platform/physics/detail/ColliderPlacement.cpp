#include "platform/physics/detail/ColliderPlacement.h"

#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"

namespace engine::detail {

ShapeDesc ColliderPlacement::relativeTo(const Collider& collider, const Transform& frame) {
    const Transform& own = collider.transform();
    ShapeDesc shape = collider.scaledShape(own.lossyScale());
    if (&own == &frame) return shape;
    const Quaternion toFrame = Quaternion::Inverse(frame.rotation());
    const Quaternion turn = toFrame * own.rotation();
    shape.position = toFrame * (own.position() - frame.position()) + turn * shape.position;
    shape.rotation = turn * shape.rotation;
    return shape;
}

bool ColliderPlacement::same(const ShapeDesc& a, const ShapeDesc& b) {
    const auto sameRotation = [](Quaternion p, Quaternion q) {
        return p.x == q.x && p.y == q.y && p.z == q.z && p.w == q.w;
    };
    return a.type == b.type && a.halfExtents == b.halfExtents && a.radius == b.radius &&
           a.height == b.height && a.position == b.position && sameRotation(a.rotation, b.rotation) &&
           a.shapeTag == b.shapeTag;
}

}  // namespace engine::detail
