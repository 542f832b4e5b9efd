/*
 * Answers whether two bodies may meet. mayTouch checks the layer matrix and then the ignored
 * bodies; blocksCharacter and simulated each add their own conditions before relying on it. Bullet
 * reaches this through needBroadphaseCollision, which unwraps two proxies to their body records
 * and asks simulated.
 */
#include "platform/physics/detail/PairFilter.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace engine::detail {

PairFilter::PairFilter() { layerMasks_.fill(0xFFFFFFFFu); }

// Writes both rows so the matrix stays symmetric: with (2, 5, false), row 2 loses bit 5 and row 5
// loses bit 2. Layers index 32 rows and serve as shift counts, so they must be 0 to 31.
void PairFilter::setLayersCollide(int a, int b, bool collide) {
    if (collide) {
        layerMasks_[a] |= 1u << b;
        layerMasks_[b] |= 1u << a;
    } else {
        layerMasks_[a] &= ~(1u << b);
        layerMasks_[b] &= ~(1u << a);
    }
}

bool PairFilter::mayTouch(const BodyRecord& a, const BodyRecord& b) const {
    if (!layersCollide(a.layer, b.layer)) return false;
    return a.ignoredSlots.empty() || !a.ignores(b.id.index);
}

bool PairFilter::blocksCharacter(const BodyRecord& character, const BodyRecord& other) const {
    return &other != &character && !other.trigger && mayTouch(character, other);
}

bool PairFilter::simulated(const BodyRecord& a, const BodyRecord& b) const {
    // Static and kinematic bodies never push each other; they only meet through a trigger.
    if (!a.isDynamic() && !b.isDynamic()) {
        if (!a.trigger && !b.trigger) return false;
        // Two statics stay apart even when one is a trigger; a kinematic body and a static trigger
        // go on to mayTouch.
        if (a.isStatic() && b.isStatic()) return false;
    }
    return mayTouch(a, b);
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const {
    const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    const auto* ra = static_cast<const BodyRecord*>(a->getUserPointer());
    const auto* rb = static_cast<const BodyRecord*>(b->getUserPointer());
    if (ra == nullptr || rb == nullptr) return false;
    return simulated(*ra, *rb);
}

}  // namespace engine::detail
