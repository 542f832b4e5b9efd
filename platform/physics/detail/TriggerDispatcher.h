#pragma once

#include <vector>

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>

namespace engine::detail {

struct BodyRecord;

// Two shapes of two bodies overlapping, one of the bodies a trigger. Shapes are numbered as Bullet numbers
// the children of a compound; a body that is not a compound has shape 0.
struct TriggerTouch {
    const BodyRecord* body0 = nullptr;
    int shape0 = 0;
    const BodyRecord* body1 = nullptr;
    int shape1 = 0;
};

// The collision dispatcher, except that a pair with a trigger in it is only tested for overlap, shape by
// shape: a trigger reports who is inside, never contact points, and building contact manifolds for it
// (deep penetrations of large volumes, solved by the expanding polytope) cost more than the rest of the
// step together once a crowd of enemies stands inside each other's activation volumes.
class TriggerDispatcher final : public btCollisionDispatcher {
  public:
    explicit TriggerDispatcher(btCollisionConfiguration* configuration);

    void dispatchAllCollisionPairs(btOverlappingPairCache* pairCache, const btDispatcherInfo& info,
                                   btDispatcher* dispatcher) override;

    // The trigger pairs that overlapped in the last dispatch, in the pair cache's order.
    const std::vector<TriggerTouch>& triggerTouches() const { return touches_; }

  private:
    static void nearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);
    void testTrigger(btBroadphasePair& pair);

    std::vector<TriggerTouch> touches_;
};

}  // namespace engine::detail
