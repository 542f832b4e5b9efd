/*
 * Collects the shapes that touch a sphere. The broadphase calls process for the objects whose
 * bounds meet the sphere's box; process filters them by layer and trigger flag, then tests their
 * shapes one by one.
 */
#include "platform/physics/detail/OverlapQuery.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "platform/physics/detail/ShapeGeometry.h"

namespace engine::detail {

OverlapQuery::OverlapQuery(const btVector3& centre, btScalar radius, uint32_t layerMask, bool includeTriggers)
    : centre_(centre), radius_(radius), layerMask_(layerMask), includeTriggers_(includeTriggers) {}

void OverlapQuery::run(btBroadphaseInterface& broadphase) {
    const btVector3 extent(radius_, radius_, radius_);
    broadphase.aabbTest(centre_ - extent, centre_ + extent, *this);
    // The broadphase reports objects in an order of its own, so sorting by body index and shape
    // makes the result reproducible.
    std::sort(hits_.begin(), hits_.end(), [](const Hit& a, const Hit& b) {
        if (a.record->id.index != b.record->id.index) return a.record->id.index < b.record->id.index;
        return a.shape < b.shape;
    });
}

bool OverlapQuery::process(const btBroadphaseProxy* proxy) {
    // The filter group is matched against the mask bit by bit, so a mask of 0 finds nothing.
    if ((static_cast<uint32_t>(proxy->m_collisionFilterGroup) & layerMask_) == 0) return true;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* record = static_cast<const BodyRecord*>(object->getUserPointer());
    if (record == nullptr || (record->trigger && !includeTriggers_)) return true;
    const btTransform& body = object->getWorldTransform();
    for (std::size_t i = 0; i < record->shapes.size(); ++i) {
        const ShapeInstance& shape = record->shapes[i];
        // A shape without an offset sits at the body's own transform, which saves a
        // multiplication.
        if (ShapeGeometry::touchesSphere(shape, shape.offset ? body * shape.local : body, centre_, radius_)) {
            hits_.push_back({record, i});
        }
    }
    return true;
}

}  // namespace engine::detail
