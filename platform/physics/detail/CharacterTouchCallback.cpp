/*
 * Collects what a probe touches, one entry per body and shape, each holding its deepest contact.
 * needsCollision drops bodies that need no test, and addSingleResult describes each remaining
 * contact as seen from the probe before merging it. Shapes already known can still be reported for
 * a body with several, so the caller has to check for them.
 */
#include "platform/physics/detail/CharacterTouchCallback.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

namespace engine::detail {

CharacterTouchCallback::CharacterTouchCallback(
    const BodyRecord& character, const btCollisionObject& probe, const PairFilter& filter,
    const std::vector<std::pair<const BodyRecord*, std::size_t>>& known)
    : character_(character), probe_(probe), filter_(filter), known_(known) {}

bool CharacterTouchCallback::needsCollision(btBroadphaseProxy* proxy) const {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    const auto* other = static_cast<const BodyRecord*>(object->getUserPointer());
    if (other == nullptr || !filter_.blocksCharacter(character_, *other)) return false;
    // A body with one shape is fully covered once shape 0 is known; with several, one known shape
    // says nothing about the others.
    return other->shapes.size() != 1 ||
           std::find(known_.begin(), known_.end(), std::pair{other, std::size_t{0}}) == known_.end();
}

btScalar CharacterTouchCallback::addSingleResult(btManifoldPoint& point,
                                                 const btCollisionObjectWrapper* object0, int, int index0,
                                                 const btCollisionObjectWrapper* object1, int, int index1) {
    const btScalar depth = -point.getDistance();
    // A depth of exactly 0 counts as touching, while a gap of 0.002 gives -0.002 and is dropped.
    if (depth < 0) return 0;
    // Bullet's normal points from object1 towards object0.
    const bool probeIsFirst = object0->getCollisionObject() == &probe_;
    const btCollisionObjectWrapper* otherSide = probeIsFirst ? object1 : object0;
    const auto* other = static_cast<const BodyRecord*>(otherSide->getCollisionObject()->getUserPointer());
    if (other == nullptr || other->shapes.empty()) return 0;
    // Bullet gives -1 for a body that is not a compound: its only shape.
    const int index = probeIsFirst ? index1 : index0;
    // With three shapes, index 5 becomes 2. The empty check above keeps size() - 1 from wrapping.
    const std::size_t shape =
        std::min(static_cast<std::size_t>(std::max(index, 0)), other->shapes.size() - 1);
    // The point lies on the other body's surface, and the normal is turned to point from that body
    // towards the probe.
    Touch touch{other, shape, probeIsFirst ? point.getPositionWorldOnB() : point.getPositionWorldOnA(),
                probeIsFirst ? point.m_normalWorldOnB : -point.m_normalWorldOnB, depth};
    const auto same = std::find_if(touches_.begin(), touches_.end(),
                                   [&](const Touch& t) { return t.other == other && t.shape == shape; });
    if (same == touches_.end())
        touches_.push_back(touch);
    else if (depth > same->depth)
        *same = touch;
    return 0;
}

}  // namespace engine::detail
