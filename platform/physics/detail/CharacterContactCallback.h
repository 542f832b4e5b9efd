#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "platform/physics/detail/BodyRecord.h"
#include "platform/physics/detail/PairFilter.h"

namespace engine::detail {

// The deepest overlap between a character's capsule, where it stands, and any solid shape.
class CharacterContactCallback final : public btCollisionWorld::ContactResultCallback {
  public:
    CharacterContactCallback(const BodyRecord& character, const PairFilter& filter);

    bool penetrating() const { return depth_ > 0; }
    btScalar depth() const { return depth_; }
    // Unit direction that moves the capsule out.
    const btVector3& pushOut() const { return pushOut_; }

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* object0, int part0,
                             int index0, const btCollisionObjectWrapper* object1, int part1,
                             int index1) override;

  private:
    const BodyRecord& character_;
    const PairFilter& filter_;
    btScalar depth_ = 0;
    btVector3 pushOut_{0, 1, 0};
};

}  // namespace engine::detail
