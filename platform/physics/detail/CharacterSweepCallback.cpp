/*
 * Decides which surfaces count in a convex sweep and remembers whose they were. needsCollision
 * admits only bodies that block the character; addSingleResult turns down surfaces the motion does
 * not run into, hands the rest to Bullet's base class, then notes the record and shape index.
 */
#include "platform/physics/detail/CharacterSweepCallback.h"

#include <algorithm>

namespace engine::detail {

CharacterSweepCallback::CharacterSweepCallback(const BodyRecord& character, const PairFilter& filter,
                                               const btVector3& from, const btVector3& to)
    : ClosestConvexResultCallback(from, to), character_(character), filter_(filter), direction_(to - from) {}

bool CharacterSweepCallback::needsCollision(btBroadphaseProxy* proxy) const {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* other = static_cast<const BodyRecord*>(object->getUserPointer());
    return other != nullptr && filter_.blocksCharacter(character_, *other);
}

btScalar CharacterSweepCallback::addSingleResult(btCollisionWorld::LocalConvexResult& result,
                                                 bool normalInWorldSpace) {
    const btVector3 normal =
        normalInWorldSpace
            ? result.m_hitNormalLocal
            : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    // Returning 1 without calling the base leaves the closest fraction as it was. Motion parallel
    // to the surface gives 0 and is ignored too.
    if (normal.dot(direction_) >= 0) return 1;  // moving away from this surface
    // Bullet only offers results closer than the best so far, so this one becomes the closest.
    const btScalar fraction = ClosestConvexResultCallback::addSingleResult(result, normalInWorldSpace);
    // Valid only after the base call, which sets m_hitCollisionObject.
    hitRecord_ = static_cast<const BodyRecord*>(m_hitCollisionObject->getUserPointer());
    const int part = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : 0;
    // A negative index would turn into a huge unsigned value, so it becomes 0.
    hitShape_ = static_cast<std::size_t>(std::max(part, 0));
    return fraction;
}

}  // namespace engine::detail
