/*
 * Reduces the contacts of one contact test to the deepest. needsCollision drops bodies that do not
 * block the character, then addSingleResult weighs each contact offered, updating depth and
 * direction together so that both describe the same point.
 */
#include "platform/physics/detail/CharacterContactCallback.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

namespace engine::detail {

CharacterContactCallback::CharacterContactCallback(const BodyRecord& character, const PairFilter& filter)
    : character_(character), filter_(filter) {}

bool CharacterContactCallback::needsCollision(btBroadphaseProxy* proxy) const {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* other = static_cast<const BodyRecord*>(object->getUserPointer());
    return other != nullptr && filter_.blocksCharacter(character_, *other);
}

btScalar CharacterContactCallback::addSingleResult(btManifoldPoint& point,
                                                   const btCollisionObjectWrapper* object0, int, int,
                                                   const btCollisionObjectWrapper*, int, int) {
    const btScalar depth = -point.getDistance();
    // The depth starts at 0, so gaps and bare touches are dropped; a distance of -0.03 gives depth
    // 0.03 and replaces 0.02.
    if (depth <= depth_) return 0;
    // Bullet's normal points from object1 towards object0.
    const bool characterIsFirst = object0->getCollisionObject() == character_.body.get();
    depth_ = depth;
    pushOut_ = characterIsFirst ? point.m_normalWorldOnB : -point.m_normalWorldOnB;
    return 0;
}

}  // namespace engine::detail
