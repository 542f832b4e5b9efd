/*
 * Runs one ray or swept sphere through Bullet's broadphase. The constructor fills in the base
 * class fields that the tree walk reads, run starts the walk, and Bullet calls process for each
 * proxy whose bounds are reached. process filters by layer, trigger and exclusion, has
 * ShapeGeometry test each shape, and passes what was touched to consider, which keeps either the
 * closest hit or all of them. Results are complete only once run returns.
 */
#include "platform/physics/detail/RayQuery.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "platform/physics/detail/ShapeGeometry.h"

namespace engine::detail {

RayQuery::RayQuery(const btVector3& origin, const btVector3& direction, btScalar maxDistance,
                   uint32_t layerMask, bool includeTriggers, bool collectAll, btScalar radius)
    : origin_(origin),
      direction_(direction),
      maxDistance_(maxDistance),
      radius_(radius),
      layerMask_(layerMask),
      includeTriggers_(includeTriggers),
      collectAll_(collectAll) {
    // The tree walk prunes with these, exactly as Bullet's own ray test sets them up.
    for (int i = 0; i < 3; ++i) {
        // An axis the ray does not move along gets a huge inverse instead of a division by zero.
        m_rayDirectionInverse[i] = direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
        m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = maxDistance;
}

void RayQuery::run(btBroadphaseInterface& broadphase) {
    // A swept sphere reaches every node its radius comes within.
    const btVector3 reach(radius_, radius_, radius_);
    broadphase.rayTest(origin_, origin_ + direction_ * maxDistance_, *this, -reach, reach);
    if (!collectAll_) return;
    std::sort(all_.begin(), all_.end(), [](const Hit& a, const Hit& b) {
        // Equal distances fall back to body slot and then shape, so the order does not depend on
        // how the tree was walked.
        if (a.distance != b.distance) return a.distance < b.distance;
        if (a.record->id.index != b.record->id.index) return a.record->id.index < b.record->id.index;
        return a.shape < b.shape;
    });
}

bool RayQuery::process(const btBroadphaseProxy* proxy) {
    if ((static_cast<uint32_t>(proxy->m_collisionFilterGroup) & layerMask_) == 0) return true;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* record = static_cast<const BodyRecord*>(object->getUserPointer());
    if (record == nullptr || (record->trigger && !includeTriggers_)) return true;
    if (excluded_ != nullptr && (record == excluded_ || excluded_->ignores(record->id.index))) return true;
    const btTransform& body = object->getWorldTransform();
    // Once a closest hit exists, nothing beyond it matters: after a hit at 4 on a ray of 10, later
    // bodies are tested only up to 4. Shapes of one body share this limit, so consider still
    // compares distances.
    const btScalar reach = collectAll_ || !closest_ ? maxDistance_ : closest_->distance;
    for (std::size_t i = 0; i < record->shapes.size(); ++i) {
        const ShapeInstance& shape = record->shapes[i];
        ShapeGeometry::RayHit hit;
        const btTransform world = shape.offset ? body * shape.local : body;
        const bool touched =
            radius_ > 0 ? ShapeGeometry::spherecast(shape, world, origin_, direction_, radius_, reach, hit)
                        : ShapeGeometry::raycast(shape, world, origin_, direction_, reach, hit);
        if (touched) consider(*record, i, hit.distance, hit.normal);
    }
    return true;
}

// With radius 0.5, a centre stopped after 3 along +x and a normal of -x, the contact point lies at
// 3.5. For a plain ray the radius is 0 and the point is on the ray itself.
void RayQuery::consider(const BodyRecord& record, std::size_t shape, btScalar distance,
                        const btVector3& normal) {
    // A sphere touches a radius short of its centre, against the normal.
    const Hit hit{&record, shape, origin_ + direction_ * distance - normal * radius_, normal, distance};
    if (collectAll_) {
        all_.push_back(hit);
    } else if (!closest_ || distance < closest_->distance) {
        closest_ = hit;
    }
}

}  // namespace engine::detail
