#pragma once

#include <optional>
#include <utility>
#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>

#include "platform/physics/CharacterMoveResult.h"
#include "platform/physics/detail/BodyRecord.h"
#include "platform/physics/detail/PairFilter.h"

namespace engine::detail {

// Collide-and-slide for an upright capsule, in three passes: up (a step's height while walking, plus any
// upward motion), sideways (sliding along what it meets), then down (back by the step and any downward
// motion). Faces steeper than the slope limit, and edges higher than the step offset, act as walls.
// Where it ends, whatever lies within a skin of it is touching it, met on the way or not.
// A grounded character that only presses down, with nothing near it changed since its last such move,
// gets that move's result again without any sweep.
class CharacterMover {
  public:
    CharacterMover(btCollisionWorld& world, const PairFilter& filter, BodyRecord& character);
    CharacterMoveResult move(const btVector3& motion);

  private:
    struct Sweep {
        bool hit = false;
        btScalar distance = 0;  // travel until contact
        btVector3 normal{0, 0, 0};
        btVector3 point{0, 0, 0};
        const BodyRecord* other = nullptr;
        std::size_t shape = 0;
    };
    enum class Pass { Up, Side, Down };
    struct Attempt {
        btVector3 position{0, 0, 0};
        bool above = false;
        bool sides = false;
        bool below = false;
        bool steepBelow = false;  // the down pass met ground too steep to stand on
        std::vector<CharacterHit> hits;
        std::vector<std::pair<const BodyRecord*, std::size_t>> touched;  // shape of each hit
    };

    static bool idle(const CharacterState& state, const btVector3& motion);
    // The bodies whose bounds meet the region an idle move at that position looks at, by record.
    std::vector<CharacterNeighbour> neighbours(const btVector3& position) const;
    bool idleStillValid() const;
    void rememberIdle(const CharacterMoveResult& result);

    Attempt attempt(const btVector3& start, const btVector3& motion, btScalar stepUp) const;
    btScalar moveUp(Attempt& a, btScalar distance) const;
    // One slide step: sweeps the remaining motion and moves to the first contact (recorded), or
    // all the way when nothing is hit.
    Sweep advance(Attempt& a, Pass pass, const btVector3& remaining, btVector3& direction,
                  btScalar& travel) const;
    void moveSideways(Attempt& a, const btVector3& motion) const;
    void moveDown(Attempt& a, btScalar distance) const;
    btScalar travelBeforeContact(const Sweep& s, const btVector3& direction, btScalar length) const;
    btScalar skin() const;
    // Whether the character may stand on, or walk up, what the sweep met.
    bool supports(const Sweep& s) const;
    std::optional<btVector3> faceBeyond(const Sweep& s) const;
    Sweep sweep(const btVector3& from, const btVector3& direction, btScalar length) const;
    btVector3 depenetrated(btVector3 position) const;
    void record(Attempt& a, Pass pass, const Sweep& s, const btVector3& direction, btScalar length) const;
    // Adds the shapes the capsule rests against where the move ended and that no pass met.
    void recordResting(Attempt& a, const btVector3& motion, btScalar moved) const;

    btCollisionWorld& world_;
    const PairFilter& filter_;
    BodyRecord& character_;
    const CharacterSettings& settings_;
    btScalar cosSlopeLimit_;
    btScalar footBelowCentre_;  // distance from the capsule centre down to its lowest point
    btScalar startFoot_ = 0;    // height of the lowest point when the move began
};

}  // namespace engine::detail
