#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "platform/physics/detail/BodyRecord.h"
#include "platform/physics/detail/PairFilter.h"

namespace engine::detail {

// Closest solid shape met by a shape swept along a straight line: a character's capsule, or a dynamic
// body moved by a call. Surfaces it is moving away from are ignored, so a shape resting against a wall
// can always leave it.
class CharacterSweepCallback final : public btCollisionWorld::ClosestConvexResultCallback {
  public:
    CharacterSweepCallback(const BodyRecord& character, const PairFilter& filter, const btVector3& from,
                           const btVector3& to);

    const BodyRecord* hitRecord() const { return hitRecord_; }
    std::size_t hitShape() const { return hitShape_; }

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override;

  private:
    const BodyRecord& character_;
    const PairFilter& filter_;
    btVector3 direction_;
    const BodyRecord* hitRecord_ = nullptr;
    std::size_t hitShape_ = 0;
};

}  // namespace engine::detail
