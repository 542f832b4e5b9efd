#pragma once

#include <compare>
#include <cstdint>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include "platform/physics/ContactEvent.h"
#include "platform/physics/ContactPoint.h"
#include "platform/physics/detail/BodyRecord.h"
#include "platform/physics/detail/TriggerDispatcher.h"

namespace engine::detail {

// Turns the contact manifolds and trigger overlaps left by a step into enter, stay and exit events per pair
// of shapes.
// The previous step's pairs are kept as plain copies, so a body that was removed meanwhile simply
// ends its pairs with exit events.
class ContactTracker {
  public:
    // Reads every manifold and trigger overlap of the dispatcher and replaces the events with this step's.
    // A pair at rest that was left out while nobody heard it goes on (a stay) once one side reports again
    // from this step.
    void collect(TriggerDispatcher& dispatcher, uint64_t step);
    // Forgets all pairs without events (the world is going away).
    void clear();

    const std::vector<ContactEvent>& events() const { return events_; }
    const std::vector<ContactPoint>& points() const { return points_; }

  private:
    struct Side {
        uint32_t slot = 0;
        uint32_t generation = 0;
        uint32_t shape = 0;
        uint64_t shapeTag = 0;
        auto operator<=>(const Side&) const = default;
    };
    struct PairKey {
        Side a;  // the side whose id sorts first
        Side b;
        auto operator<=>(const PairKey&) const = default;
    };
    struct Pair {
        PairKey key;
        uint64_t userTagA = 0;
        uint64_t userTagB = 0;
        bool trigger = false;
    };
    // Consecutive points of one manifold between the same two shapes, or a trigger overlap (no manifold).
    struct Sample {
        PairKey key;
        uint32_t order = 0;  // position in Bullet's manifold list, for a reproducible sort
        const BodyRecord* a = nullptr;
        const BodyRecord* b = nullptr;
        const btPersistentManifold* manifold = nullptr;
        int firstPoint = 0;
        int pointCount = 0;
        bool aIsBody0 = true;
    };

    void gatherSamples(TriggerDispatcher& dispatcher);
    void addSamples(const btPersistentManifold& manifold, uint32_t order);
    void addSample(const BodyRecord& r0, int shape0, const BodyRecord& r1, int shape1, uint32_t order,
                   const btPersistentManifold* manifold, int firstPoint, int pointCount);
    void emit(ContactPhase phase, const Pair& pair, const Sample* first, const Sample* last);
    void emitView(ContactPhase phase, const Pair& pair, bool viewA, const Sample* first, const Sample* last);
    static Side side(const BodyRecord& record, int shapeIndex);

    std::vector<Sample> samples_;
    std::vector<Pair> previous_;  // sorted by key
    std::vector<Pair> current_;
    std::vector<ContactEvent> events_;
    std::vector<ContactPoint> points_;
};

}  // namespace engine::detail
