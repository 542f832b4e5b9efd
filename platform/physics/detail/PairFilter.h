#pragma once

#include <array>
#include <cstdint>

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include "platform/physics/detail/BodyRecord.h"

namespace engine::detail {

// Decides which pairs of bodies the broadphase keeps: the layer matrix, ignored pairs, and the rule that
// only a moving body or a trigger makes contact worth computing.
class PairFilter final : public btOverlapFilterCallback {
  public:
    PairFilter();

    void setLayersCollide(int a, int b, bool collide);
    bool layersCollide(int a, int b) const { return (layerMasks_[a] >> b) & 1u; }
    // Bit n set where layer n collides with the given one.
    uint32_t touchableLayers(int layer) const { return layerMasks_[layer]; }
    // Whether a and b may touch at all, whatever their motion.
    bool mayTouch(const BodyRecord& a, const BodyRecord& b) const;
    // Whether other stops a character's capsule: anything solid it may touch.
    bool blocksCharacter(const BodyRecord& character, const BodyRecord& other) const;
    // Whether the simulation should compute contact between a and b.
    bool simulated(const BodyRecord& a, const BodyRecord& b) const;

    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

  private:
    std::array<uint32_t, 32> layerMasks_;
};

}  // namespace engine::detail
