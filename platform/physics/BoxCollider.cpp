/*
 * Turns a local size and centre into the scaled box shape, announcing each size change through
 * shapeChanged.
 */
#include "platform/physics/BoxCollider.h"
#include "platform/core/Describe.h"

namespace engine {

void BoxCollider::describe(Describe<BoxCollider>& d) {
    d.inherit<Collider>();
    d.field("size", &BoxCollider::size_);
}

void BoxCollider::SetSize(Vector3 size) {
    requireFinite(size, "size");
    size_ = size;
    shapeChanged();
}

ShapeDesc BoxCollider::scaledShape(Vector3 s) const {
    // The shape takes half extents: size 2 at scale -3 gives 3, as extent drops the sign.
    const Vector3 half{extent(size_.x * s.x * 0.5f), extent(size_.y * s.y * 0.5f),
                       extent(size_.z * s.z * 0.5f)};
    return ShapeDesc::box(half).at(Vector3::Scale(center_, s));
}

}  // namespace engine
