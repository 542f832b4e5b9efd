#include "platform/physics/detail/CharacterMover.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>

#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/CharacterContactCallback.h"
#include "platform/physics/detail/CharacterSweepCallback.h"
#include "platform/physics/detail/CharacterTouchCallback.h"
#include "platform/physics/detail/ShapeGeometry.h"

namespace engine::detail {
namespace {

constexpr int kSlideIterations = 4;
constexpr int kDepenetrationIterations = 4;
constexpr btScalar kMinMove = 1e-5f;
constexpr btScalar kMinSkin = 1e-3f;
// How far past an edge, and from how high, the face under a contact is probed.
constexpr btScalar kProbeInset = 0.01f;
constexpr btScalar kProbeHeight = 0.05f;
// Contacts this close above the step offset still count as within it.
constexpr btScalar kStepTolerance = 0.01f;
// Normals closer than this (about 5 degrees) belong to the same face.
constexpr btScalar kSameFace = 0.995f;
// A move leaves the capsule a skin from what stopped it, give or take rounding: reach this much further
// when looking for what it rests against.
constexpr btScalar kRestingSlack = 0.01f;

const btVector3 kUp(0, 1, 0);

btVector3 horizontal(const btVector3& v) { return btVector3(v.x(), 0, v.z()); }

}  // namespace

CharacterMover::CharacterMover(btCollisionWorld& world, const PairFilter& filter, BodyRecord& character)
    : world_(world),
      filter_(filter),
      character_(character),
      settings_(character.character->settings),
      cosSlopeLimit_(std::cos(std::clamp(settings_.slopeLimitDegrees, 0.0f, 90.0f) * SIMD_RADS_PER_DEG)),
      footBelowCentre_(std::max(settings_.height * 0.5f, settings_.radius)) {}

CharacterMoveResult CharacterMover::move(const btVector3& motion) {
    CharacterState& state = *character_.character;
    const bool standing = idle(state, motion);
    if (standing && idleStillValid()) return state.idle.result;
    state.idle.valid = false;
    btTransform pose = character_.body->getWorldTransform();
    const btVector3 start = depenetrated(pose.getOrigin());
    startFoot_ = start.y() - footBelowCentre_;
    const bool walking = character_.character->grounded && settings_.stepOffset > 0 &&
                         horizontal(motion).length2() > kMinMove * kMinMove;
    // The capsule hovers a skin above the ground, so lifting it by the rest of the step offset lets its
    // lowest point clear a ledge exactly step-offset high.
    Attempt a = attempt(start, motion, walking ? std::max(settings_.stepOffset - skin(), btScalar(0)) : 0);
    // A stepped move that came down on a steep face or a too-high edge is redone without the step, or the
    // character could creep up either a step at a time.
    if (walking && a.steepBelow) a = attempt(start, motion, 0);
    recordResting(a, motion, (a.position - start).length());

    pose.setOrigin(a.position);
    pose.setRotation(btQuaternion::getIdentity());
    character_.body->setWorldTransform(pose);
    world_.updateSingleAabb(character_.body.get());
    character_.character->grounded = a.below;

    CharacterMoveResult result;
    result.collidedAbove = a.above;
    result.collidedSides = a.sides;
    result.collidedBelow = a.below;
    result.position = toEngine(a.position);
    result.hits = std::move(a.hits);
    if (standing && result.collidedBelow) rememberIdle(result);
    return result;
}

bool CharacterMover::idle(const CharacterState& state, const btVector3& motion) {
    // Only downward: a zero motion skips the down pass, so it does not find the ground.
    return state.grounded && horizontal(motion).length2() <= kMinMove * kMinMove && motion.y() < 0;
}

std::vector<CharacterNeighbour> CharacterMover::neighbours(const btVector3& position) const {
    // Everything an idle move tests (the capsule, the skin below it, the resting probe) lies within the
    // resting probe's reach.
    const btScalar reach = settings_.radius + skin() + kRestingSlack + kMinSkin;
    const btScalar halfHeight =
        std::max(settings_.height * btScalar(0.5), settings_.radius) + skin() + kRestingSlack;
    const btVector3 extent(reach, std::max(halfHeight, reach), reach);
    struct Collect final : btBroadphaseAabbCallback {
        const btCollisionObject* self = nullptr;
        std::vector<CharacterNeighbour> found;
        bool process(const btBroadphaseProxy* proxy) override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (object == self) return true;
            const auto* r = static_cast<const BodyRecord*>(object->getUserPointer());
            CharacterNeighbour n;
            n.record = r;
            n.shape = object->getCollisionShape();
            n.pose = object->getWorldTransform();
            if (r != nullptr) {
                n.id = r->id;
                n.layer = r->layer;
                n.trigger = r->trigger;
                n.ignored = r->ignoredSlots.size();
            }
            found.push_back(n);
            return true;
        }
    } collect;
    collect.self = character_.body.get();
    world_.getBroadphase()->aabbTest(position - extent, position + extent, collect);
    std::sort(collect.found.begin(), collect.found.end());
    return std::move(collect.found);
}

bool CharacterMover::idleStillValid() const {
    const IdleMove& last = character_.character->idle;
    if (!last.valid) return false;
    if (character_.body->getWorldTransform().getOrigin() != last.position) return false;
    if (filter_.touchableLayers(character_.layer) != last.touchableLayers) return false;
    if (character_.ignoredSlots != last.ignoredSlots) return false;
    const std::vector<CharacterNeighbour> now = neighbours(last.position);
    if (now.size() != last.neighbours.size()) return false;
    for (std::size_t i = 0; i < now.size(); ++i) {
        const CharacterNeighbour& a = now[i];
        const CharacterNeighbour& b = last.neighbours[i];
        if (a.record != b.record || a.id != b.id || a.shape != b.shape || a.layer != b.layer ||
            a.trigger != b.trigger || a.ignored != b.ignored || !(a.pose == b.pose))
            return false;
    }
    return true;
}

void CharacterMover::rememberIdle(const CharacterMoveResult& result) {
    IdleMove& idle = character_.character->idle;
    idle.valid = true;
    idle.position = character_.body->getWorldTransform().getOrigin();
    idle.touchableLayers = filter_.touchableLayers(character_.layer);
    idle.ignoredSlots = character_.ignoredSlots;
    idle.neighbours = neighbours(idle.position);
    idle.result = result;
}

CharacterMover::Attempt CharacterMover::attempt(const btVector3& start, const btVector3& motion,
                                                btScalar stepUp) const {
    Attempt a;
    a.position = start;
    const btScalar rise = stepUp + std::max(motion.y(), btScalar(0));
    const btScalar risen = rise > 0 ? moveUp(a, rise) : 0;
    moveSideways(a, horizontal(motion));
    moveDown(a, std::min(stepUp, risen) + std::max(-motion.y(), btScalar(0)));
    return a;
}

btScalar CharacterMover::moveUp(Attempt& a, btScalar distance) const {
    const Sweep s = sweep(a.position, kUp, distance);
    const btScalar travel = s.hit ? travelBeforeContact(s, kUp, distance) : distance;
    if (s.hit) record(a, Pass::Up, s, kUp, travel);
    a.position += kUp * travel;
    return travel;
}

CharacterMover::Sweep CharacterMover::advance(Attempt& a, Pass pass, const btVector3& remaining,
                                              btVector3& direction, btScalar& travel) const {
    const btScalar length = remaining.length();
    direction = remaining / length;
    const Sweep s = sweep(a.position, direction, length);
    if (!s.hit) {
        a.position += remaining;
        return s;
    }
    travel = travelBeforeContact(s, direction, length);
    a.position += direction * travel;
    record(a, pass, s, direction, travel);
    return s;
}

void CharacterMover::moveSideways(Attempt& a, const btVector3& motion) const {
    btVector3 remaining = motion;
    for (int i = 0; i < kSlideIterations && remaining.length2() > kMinMove * kMinMove; ++i) {
        btVector3 direction;
        btScalar travel = 0;
        const Sweep s = advance(a, Pass::Side, remaining, direction, travel);
        if (!s.hit) return;
        btVector3 plane = s.normal;
        if (!supports(s)) {
            // Too steep or too high: slide along it without climbing.
            plane = horizontal(plane);
            if (plane.length2() < 1e-8f) return;
            plane.normalize();
        }
        btVector3 rest = remaining - direction * travel;
        rest -= plane * rest.dot(plane);
        if (rest.dot(motion) <= 0) return;  // cornered: going on would mean going back
        remaining = rest;
    }
}

void CharacterMover::moveDown(Attempt& a, btScalar distance) const {
    btVector3 remaining = -kUp * distance;
    for (int i = 0; i < kSlideIterations && remaining.length2() > kMinMove * kMinMove; ++i) {
        btVector3 direction;
        btScalar travel = 0;
        const Sweep s = advance(a, Pass::Down, remaining, direction, travel);
        if (!s.hit) return;
        if (supports(s)) return;
        a.steepBelow = true;
        btVector3 rest = remaining - direction * travel;
        rest -= s.normal * rest.dot(s.normal);
        if (rest.y() >= 0) return;  // sliding may go down a steep face, never up it
        remaining = rest;
    }
}

btScalar CharacterMover::travelBeforeContact(const Sweep& s, const btVector3& direction,
                                             btScalar length) const {
    // Stop where the gap measured along the surface normal is the skin width.
    const btScalar approach = std::max(-direction.dot(s.normal), btScalar(0.1));
    return std::clamp(s.distance - skin() / approach, btScalar(0), length);
}

btScalar CharacterMover::skin() const { return std::max(settings_.skinWidth, kMinSkin); }

bool CharacterMover::supports(const Sweep& s) const {
    if (s.normal.y() <= 0) return false;
    // Against a face the contact normal is the face's own; against an edge the rounded bottom meets it
    // at a slant, and what matters is the face beyond it and how high the edge is.
    const std::optional<btVector3> face = faceBeyond(s);
    if (!face || face->dot(s.normal) >= kSameFace) return s.normal.y() >= cosSlopeLimit_;
    return s.point.y() <= startFoot_ - skin() + settings_.stepOffset + kStepTolerance &&
           face->y() >= cosSlopeLimit_;
}

std::optional<btVector3> CharacterMover::faceBeyond(const Sweep& s) const {
    btVector3 inward = -horizontal(s.normal);
    if (inward.length2() < 1e-8f) return std::nullopt;
    inward.normalize();
    const ShapeInstance& shape = s.other->shapes[s.shape];
    const btTransform& body = s.other->body->getWorldTransform();
    const btVector3 origin = s.point + inward * kProbeInset + kUp * kProbeHeight;
    ShapeGeometry::RayHit hit;
    if (!ShapeGeometry::raycast(shape, shape.offset ? body * shape.local : body, origin, -kUp,
                                2 * kProbeHeight, hit)) {
        return std::nullopt;
    }
    return hit.normal;
}

CharacterMover::Sweep CharacterMover::sweep(const btVector3& from, const btVector3& direction,
                                            btScalar length) const {
    // Reaching a skin further finds surfaces the move would end against, so no move ends touching one.
    const btVector3 to = from + direction * (length + skin());
    CharacterSweepCallback callback(character_, filter_, from, to);
    const auto* capsule = static_cast<const btConvexShape*>(character_.rootShape.get());
    world_.convexSweepTest(capsule, btTransform(btQuaternion::getIdentity(), from),
                           btTransform(btQuaternion::getIdentity(), to), callback);
    Sweep s;
    const BodyRecord* other = callback.hitRecord();
    if (!callback.hasHit() || other == nullptr || other->shapes.empty()) return s;
    s.hit = true;
    s.distance = callback.m_closestHitFraction * (length + skin());
    s.normal = callback.m_hitNormalWorld.normalized();
    s.point = callback.m_hitPointWorld;
    s.other = other;
    s.shape = std::min(callback.hitShape(), other->shapes.size() - 1);
    return s;
}

btVector3 CharacterMover::depenetrated(btVector3 position) const {
    btTransform pose = character_.body->getWorldTransform();
    for (int i = 0; i < kDepenetrationIterations; ++i) {
        pose.setOrigin(position);
        character_.body->setWorldTransform(pose);
        CharacterContactCallback contacts(character_, filter_);
        world_.contactTest(character_.body.get(), contacts);
        if (contacts.depth() < 1e-4f) break;
        position += contacts.pushOut() * (contacts.depth() + kMinSkin);
    }
    return position;
}

void CharacterMover::record(Attempt& a, Pass pass, const Sweep& s, const btVector3& direction,
                            btScalar length) const {
    a.above |= pass == Pass::Up;
    a.sides |= pass == Pass::Side;
    a.below |= pass == Pass::Down;
    const std::pair<const BodyRecord*, std::size_t> shape{s.other, s.shape};
    if (std::find(a.touched.begin(), a.touched.end(), shape) != a.touched.end()) return;
    a.touched.push_back(shape);
    a.hits.push_back(CharacterHit{s.other->id, s.other->userTag, s.other->shapes[s.shape].tag,
                                  toEngine(s.point), toEngine(s.normal), toEngine(direction), length});
}

void CharacterMover::recordResting(Attempt& a, const btVector3& motion, btScalar moved) const {
    // The capsule grown by the skin overlaps exactly what the moved capsule rests against: a body it
    // stands beside that did not block any pass (another character pressed against it while it only
    // falls, say) is touching it all the same.
    btCapsuleShape reach(settings_.radius + skin() + kRestingSlack,
                         std::max(settings_.height - 2 * settings_.radius, 0.0f));
    btCollisionObject probe;
    probe.setCollisionShape(&reach);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), a.position));
    CharacterTouchCallback callback(character_, probe, filter_, a.touched);
    world_.contactTest(&probe, callback);
    const btVector3 direction =
        motion.length2() > kMinMove * kMinMove ? motion.normalized() : btVector3(0, 0, 0);
    for (const CharacterTouchCallback::Touch& t : callback.touches()) {
        const std::pair<const BodyRecord*, std::size_t> shape{t.other, t.shape};
        if (std::find(a.touched.begin(), a.touched.end(), shape) != a.touched.end()) continue;
        a.touched.push_back(shape);
        a.hits.push_back(CharacterHit{t.other->id, t.other->userTag, t.other->shapes[t.shape].tag,
                                      toEngine(t.point), toEngine(t.normal), toEngine(direction), moved});
    }
}

}  // namespace engine::detail
