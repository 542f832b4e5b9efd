/*
 * Turns what the dispatcher holds after a step into two events per shape pair, one seen from each
 * side. Manifolds and trigger touches become samples sorted by pair key, collect merges them with
 * the previous step's pairs to choose the phase, and emitView writes the event and its contact
 * points. The points of all events share one array, in which each event owns a range. Body records
 * are read only for the current step's samples; the pairs kept for the next step hold copied ids
 * and tags.
 */
#include "platform/physics/detail/ContactTracker.h"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include "platform/physics/detail/BulletMath.h"

namespace engine::detail {

ContactTracker::Side ContactTracker::side(const BodyRecord& record, int shapeIndex) {
    // Bullet gives -1 for a body that is not a compound: its only shape.
    const auto shape = static_cast<uint32_t>(std::max(shapeIndex, 0));
    // An index beyond the record's shapes gets tag 0 instead of a read past the end.
    const uint64_t tag = shape < record.shapes.size() ? record.shapes[shape].tag : 0;
    return Side{record.id.index, record.id.generation, shape, tag};
}

void ContactTracker::addSample(const BodyRecord& r0, int shape0, const BodyRecord& r1, int shape1,
                               uint32_t order, const btPersistentManifold* manifold, int firstPoint,
                               int pointCount) {
    // The pair key must not depend on which body Bullet put first, or a lasting contact could look
    // like a new one. If body0 has index 7 and body1 index 3, then a is the body with index 3 and
    // aIsBody0 is false.
    const bool aIsBody0 = std::pair(r0.id.index, r0.id.generation) < std::pair(r1.id.index, r1.id.generation);
    const Side s0 = side(r0, shape0);
    const Side s1 = side(r1, shape1);
    Sample sample;
    sample.key = aIsBody0 ? PairKey{s0, s1} : PairKey{s1, s0};
    sample.order = order;
    sample.a = aIsBody0 ? &r0 : &r1;
    sample.b = aIsBody0 ? &r1 : &r0;
    sample.manifold = manifold;
    sample.firstPoint = firstPoint;
    sample.pointCount = pointCount;
    sample.aIsBody0 = aIsBody0;
    samples_.push_back(sample);
}

void ContactTracker::addSamples(const btPersistentManifold& manifold, uint32_t order) {
    // A pair skipped here leaves no sample, so collect does not keep it for the next step. The
    // wasLeftOut case there lets it come back as a stay.
    if (unheardAtRest(*manifold.getBody0(), *manifold.getBody1())) return;
    const auto* r0 = static_cast<const BodyRecord*>(manifold.getBody0()->getUserPointer());
    const auto* r1 = static_cast<const BodyRecord*>(manifold.getBody1()->getUserPointer());
    if (r0 == nullptr || r1 == nullptr) return;
    const int count = manifold.getNumContacts();
    // Each run of points with equal shape indices becomes one sample: index pairs (0,0), (0,0),
    // (0,2) give a sample of two points and one of a single point. Runs of the same shapes that
    // are not adjacent are brought together by the later sort. A manifold without points adds
    // nothing, so bodies that are merely near each other are not in contact.
    for (int i = 0; i < count;) {
        const btManifoldPoint& p = manifold.getContactPoint(i);
        int end = i + 1;
        while (end < count && manifold.getContactPoint(end).m_index0 == p.m_index0 &&
               manifold.getContactPoint(end).m_index1 == p.m_index1) {
            ++end;
        }
        addSample(*r0, p.m_index0, *r1, p.m_index1, order, &manifold, i, end - i);
        i = end;
    }
}

void ContactTracker::gatherSamples(TriggerDispatcher& dispatcher) {
    samples_.clear();
    const int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i)
        addSamples(*dispatcher.getManifoldByIndexInternal(i), static_cast<uint32_t>(i));
    // Trigger touches are numbered on from the last manifold, so no two sources share an order and
    // the sort has no ties between them.
    uint32_t order = static_cast<uint32_t>(count);
    for (const TriggerTouch& t : dispatcher.triggerTouches())
        addSample(*t.body0, t.shape0, *t.body1, t.shape1, order++, nullptr, 0, 0);
    std::sort(samples_.begin(), samples_.end(), [](const Sample& x, const Sample& y) {
        if (x.key != y.key) return x.key < y.key;
        if (x.order != y.order) return x.order < y.order;
        return x.firstPoint < y.firstPoint;
    });
}

void ContactTracker::collect(TriggerDispatcher& dispatcher, uint64_t step) {
    events_.clear();
    points_.clear();
    current_.clear();
    gatherSamples(dispatcher);
    // Both lists are sorted by key, so one merge finds what began, went on and ended.
    auto before = previous_.begin();
    const Sample* samples = samples_.data();
    for (std::size_t first = 0; first < samples_.size();) {
        std::size_t last = first + 1;
        while (last < samples_.size() && samples[last].key == samples[first].key) ++last;
        // Samples with one key have the same bodies and shapes, so the first can stand for the
        // group's tags and trigger flag.
        const Sample& s = samples[first];
        const Pair pair{s.key, s.a->userTag, s.b->userTag, s.a->trigger || s.b->trigger};
        for (; before != previous_.end() && before->key < pair.key; ++before) {
            emit(ContactPhase::Exit, *before, nullptr, nullptr);
        }
        const bool continuing = before != previous_.end() && before->key == pair.key;
        if (continuing) ++before;
        // Neither body is active and one of them reports from this very step, so the contact is
        // taken as one that was there before but left out, not as a new one.
        const bool wasLeftOut = !continuing && (s.a->reportsSince == step || s.b->reportsSince == step) &&
                                !s.a->body->isActive() && !s.b->body->isActive();
        emit(continuing || wasLeftOut ? ContactPhase::Stay : ContactPhase::Enter, pair, samples + first,
             samples + last);
        current_.push_back(pair);
        first = last;
    }
    for (; before != previous_.end(); ++before) emit(ContactPhase::Exit, *before, nullptr, nullptr);
    // Groups were visited in key order, so the new previous_ is sorted as the next merge needs.
    previous_.swap(current_);
}

void ContactTracker::clear() {
    previous_.clear();
    events_.clear();
    points_.clear();
}

void ContactTracker::emit(ContactPhase phase, const Pair& pair, const Sample* first, const Sample* last) {
    emitView(phase, pair, true, first, last);
    emitView(phase, pair, false, first, last);
}

void ContactTracker::emitView(ContactPhase phase, const Pair& pair, bool viewA, const Sample* first,
                              const Sample* last) {
    const Side& self = viewA ? pair.key.a : pair.key.b;
    const Side& other = viewA ? pair.key.b : pair.key.a;
    ContactEvent e;
    e.phase = phase;
    e.isTrigger = pair.trigger;
    e.body = BodyId{self.slot, self.generation};
    e.otherBody = BodyId{other.slot, other.generation};
    e.userTag = viewA ? pair.userTagA : pair.userTagB;
    e.otherUserTag = viewA ? pair.userTagB : pair.userTagA;
    e.shapeTag = self.shapeTag;
    e.otherShapeTag = other.shapeTag;
    e.firstPoint = static_cast<uint32_t>(points_.size());
    if (first != nullptr) {
        // This is the other side's velocity as seen from self. If a moves at 2 along x and b
        // rests, a's event gets -2 and b's gets 2. An exit has no samples and keeps the event's
        // default.
        const btVector3 relative = first->b->stepStartVelocity - first->a->stepStartVelocity;
        e.relativeVelocity = toEngine(viewA ? relative : -relative);
    }
    // A trigger touch has no manifold to read, so trigger events carry an empty point range.
    if (first != nullptr && !pair.trigger) {
        for (const Sample* s = first; s != last; ++s) {
            // Bullet's normal points from body1 towards body0.
            const bool selfIsBody0 = viewA == s->aIsBody0;
            for (int i = s->firstPoint; i < s->firstPoint + s->pointCount; ++i) {
                const btManifoldPoint& p = s->manifold->getContactPoint(i);
                // The sign is chosen so that the normal points from the other body towards self in
                // both views.
                const btVector3 normal = selfIsBody0 ? p.m_normalWorldOnB : -p.m_normalWorldOnB;
                // The reported point lies midway between the two surfaces. The distance stored
                // with it is negative while they overlap.
                const btVector3 mid = (p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f;
                points_.push_back(ContactPoint{toEngine(mid), toEngine(normal), p.getDistance()});
            }
        }
    }
    // The count is what this event added: with 10 points stored before and 13 now, firstPoint is
    // 10 and pointCount is 3.
    e.pointCount = static_cast<uint32_t>(points_.size()) - e.firstPoint;
    events_.push_back(e);
}

}  // namespace engine::detail
