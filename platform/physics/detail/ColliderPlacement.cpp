#include "platform/physics/detail/ColliderPlacement.h"

#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"

namespace engine::detail {

ShapeDesc ColliderPlacement::relativeTo(const Collider& collider, const Transform& frame) {
    const Transform& own = collider.transform();
    ShapeDesc shape = collider.scaledShape(own.lossyScale());
    if (&own == &frame) return shape;
    // Composed from the local poses between the two when frame is above the collider: the body's own
    // motion then leaves the result bit for bit the same, so a turning body is not rebuilt every step.
    Vector3 offset = Vector3::zero();
    Quaternion turn = Quaternion::identity();
    const Transform* t = &own;
    for (; t && t != &frame; t = t->parent()) {
        offset = t->localPosition() + t->localRotation() * Vector3::Scale(t->localScale(), offset);
        turn = t->localRotation() * turn;
    }
    if (t == &frame) {
        offset = Vector3::Scale(frame.lossyScale(), offset);
    } else {
        const Quaternion toFrame = Quaternion::Inverse(frame.rotation());
        turn = toFrame * own.rotation();
        offset = toFrame * (own.position() - frame.position());
    }
    shape.position = offset + turn * shape.position;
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
