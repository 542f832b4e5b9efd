#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "platform/physics/detail/BodyRecord.h"
#include "platform/physics/detail/PairFilter.h"

namespace engine::detail {

// The solid shapes a probe overlaps, on behalf of a character: each shape once, with its deepest point.
// The probe is a stand-in for the character's capsule that is not in the world itself.
class CharacterTouchCallback final : public btCollisionWorld::ContactResultCallback {
  public:
    struct Touch {
        const BodyRecord* other = nullptr;
        std::size_t shape = 0;
        btVector3 point{0, 0, 0};   // on the other shape's surface
        btVector3 normal{0, 1, 0};  // unit, from the other shape toward the probe
        btScalar depth = 0;         // how far the probe reaches into it
    };

    // Bodies of one shape already known to touch are not tested again.
    CharacterTouchCallback(const BodyRecord& character, const btCollisionObject& probe,
                           const PairFilter& filter,
                           const std::vector<std::pair<const BodyRecord*, std::size_t>>& known);

    // In the order first met.
    const std::vector<Touch>& touches() const { return touches_; }

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* object0, int part0,
                             int index0, const btCollisionObjectWrapper* object1, int part1,
                             int index1) override;

  private:
    const BodyRecord& character_;
    const btCollisionObject& probe_;
    const PairFilter& filter_;
    const std::vector<std::pair<const BodyRecord*, std::size_t>>& known_;
    std::vector<Touch> touches_;
};

}  // namespace engine::detail
