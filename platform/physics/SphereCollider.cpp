/*
 * Describes, checks and scales a sphere collider, whose shape stays round under any scale.
 */
#include "platform/physics/SphereCollider.h"
#include "platform/core/Describe.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::describe(Describe<SphereCollider>& d) {
    d.inherit<Collider>();
    d.field("radius", &SphereCollider::radius_);
}

void SphereCollider::SetRadius(float radius) {
    // Checked before the assignment, so a throw leaves the old radius in place.
    requireFinite(radius, "radius");
    radius_ = radius;
    shapeChanged();
}

ShapeDesc SphereCollider::scaledShape(Vector3 s) const {
    // Signs are dropped to compare sizes: scale (1, -3, 2) gives 3, and a radius of 0.5 becomes
    // 1.5.
    const float largest = std::max({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)});
    return ShapeDesc::sphere(extent(radius_ * largest)).at(Vector3::Scale(center_, s));
}

}  // namespace engine
