/*
 * Keeps a capsule's radius, height and axis in local space and converts them to a scaled, turned
 * shape; the setters store the new value before calling shapeChanged, so the physics system hears
 * of it once it is in place.
 */
#include "platform/physics/CapsuleCollider.h"
#include "platform/core/Describe.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Quaternion.h"

namespace engine {

void CapsuleCollider::describe(Describe<CapsuleCollider>& d) {
    d.inherit<Collider>();
    d.field("radius", &CapsuleCollider::radius_);
    d.field("height", &CapsuleCollider::height_);
    d.field("direction", &CapsuleCollider::direction_);
}

void CapsuleCollider::SetRadius(float radius) {
    requireFinite(radius, "radius");
    radius_ = radius;
    shapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    requireFinite(height, "height");
    height_ = height;
    shapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleDirection direction) {
    direction_ = direction;
    shapeChanged();
}

ShapeDesc CapsuleCollider::scaledShape(Vector3 s) const {
    const int axis = static_cast<int>(direction_);
    const float along = std::fabs(s[axis]);
    // The modulo picks the other two axes: for Y (1) they are 2 and 0, Z and X.
    const float across = std::max(std::fabs(s[(axis + 1) % 3]), std::fabs(s[(axis + 2) % 3]));
    // The world's capsules run along y: turn y onto the chosen axis.
    Quaternion turn = Quaternion::identity();
    if (direction_ == CapsuleDirection::X) turn = Quaternion::AngleAxis(-90.0f, Vector3::forward());
    if (direction_ == CapsuleDirection::Z) turn = Quaternion::AngleAxis(90.0f, Vector3::right());
    const float radius = extent(radius_ * across);
    // Height is floored at the diameter: radius 0.5 and height 2 along Y at scale (3, 1, 1) give
    // radius 1.5 and height 3, a sphere.
    return ShapeDesc::capsule(radius, std::max(extent(height_ * along), 2.0f * radius))
        .at(Vector3::Scale(center_, s), turn);
}

}  // namespace engine
