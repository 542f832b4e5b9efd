#pragma once

#include <cstdint>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>

#include "platform/physics/detail/BodyRecord.h"

namespace engine::detail {

// Colliders that really touch a sphere, found through the broadphase bounds and tested exactly.
class OverlapQuery final : public btBroadphaseAabbCallback {
  public:
    struct Hit {
        const BodyRecord* record = nullptr;
        std::size_t shape = 0;
    };

    OverlapQuery(const btVector3& centre, btScalar radius, uint32_t layerMask, bool includeTriggers);
    void run(btBroadphaseInterface& broadphase);
    // Ordered by body slot, then shape.
    const std::vector<Hit>& hits() const { return hits_; }

    bool process(const btBroadphaseProxy* proxy) override;

  private:
    btVector3 centre_;
    btScalar radius_;
    uint32_t layerMask_;
    bool includeTriggers_;
    std::vector<Hit> hits_;
};

}  // namespace engine::detail
