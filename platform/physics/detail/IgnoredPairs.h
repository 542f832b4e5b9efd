#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "platform/physics/BodyId.h"

namespace engine {
class PhysicsWorld;
}

namespace engine::detail {

// Which bodies the world must keep apart: the pairs of colliders that game code asked to ignore each other,
// and the engine's own pairs (a rigidbody's solid and trigger bodies, a controller and the static colliders
// it carries). The world ignores pairs of bodies, so the collider pairs are mapped to their current bodies
// whenever bodies change.
class IgnoredPairs {
  public:
    void setUser(uint64_t a, uint64_t b, bool ignore);
    bool userIgnores(uint64_t a, uint64_t b) const;
    // A collider that leaves the world forgets what it ignored.
    void forgetCollider(uint64_t tag);

    void addInternal(BodyId a, BodyId b);
    void forgetBody(BodyId body);

    // Makes the world ignore exactly the wanted body pairs; bodyOf gives a collider's body (null if none).
    void apply(PhysicsWorld& world, const std::function<BodyId(uint64_t)>& bodyOf);

  private:
    using BodyPair = std::pair<BodyId, BodyId>;
    static BodyPair ordered(BodyId a, BodyId b);
    static bool less(const BodyPair& x, const BodyPair& y);

    std::vector<std::pair<uint64_t, uint64_t>> user_;  // collider handles, smaller first
    std::vector<BodyPair> internal_;
    std::vector<BodyPair> applied_;  // sorted: what the world has been told to ignore
    std::vector<BodyPair> wanted_;
};

}  // namespace engine::detail
