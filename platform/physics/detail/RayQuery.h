#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>

#include "platform/physics/detail/BodyRecord.h"

namespace engine::detail {

// A ray, or a sphere swept along one, walked through the broadphase tree and tested exactly against each
// collider it reaches.
class RayQuery final : public btBroadphaseRayCallback {
  public:
    struct Hit {
        const BodyRecord* record = nullptr;
        std::size_t shape = 0;
        btVector3 point{0, 0, 0};
        btVector3 normal{0, 0, 0};
        btScalar distance = 0;
    };

    // direction must be unit length; a radius above 0 sweeps a sphere of that radius.
    RayQuery(const btVector3& origin, const btVector3& direction, btScalar maxDistance, uint32_t layerMask,
             bool includeTriggers, bool collectAll, btScalar radius = 0);

    // Skips record and the bodies it ignores.
    void exclude(const BodyRecord* record) { excluded_ = record; }
    void run(btBroadphaseInterface& broadphase);
    const std::optional<Hit>& closest() const { return closest_; }
    // Every hit, nearest first (only when collecting all).
    const std::vector<Hit>& all() const { return all_; }

    bool process(const btBroadphaseProxy* proxy) override;

  private:
    void consider(const BodyRecord& record, std::size_t shape, btScalar distance, const btVector3& normal);

    btVector3 origin_;
    btVector3 direction_;
    btScalar maxDistance_;
    btScalar radius_;
    uint32_t layerMask_;
    bool includeTriggers_;
    bool collectAll_;
    const BodyRecord* excluded_ = nullptr;
    std::optional<Hit> closest_;
    std::vector<Hit> all_;
};

}  // namespace engine::detail
