/*
 * Runs the fixed physics step, answers spatial queries and lets colliders, rigidbodies and
 * controllers join and leave. Components joining or changing are mostly just queued; flush then
 * builds their bodies, and the queries call it first so that they never miss a new collider. World
 * results carry shape tags, which the shared table turns back into colliders. A step pushes
 * transforms into bodies, steps the world, writes poses back and only then runs callbacks.
 * Controllers are the exception: they get a body on joining and move at once when asked.
 */
#include "platform/physics/PhysicsSystem.h"

#include "platform/physics/detail/PhysicsSystemImpl.h"

namespace engine {

PhysicsSystem::PhysicsSystem(Engine& engine) : impl_(std::make_unique<Impl>(*this, engine)) {}

// Defined here because unique_ptr needs the complete Impl to destroy it, and the header only
// declares it.
PhysicsSystem::~PhysicsSystem() = default;

Engine& PhysicsSystem::engine() const { return impl_->engine; }

PhysicsWorld& PhysicsSystem::world() { return impl_->world; }

void PhysicsSystem::beginFrame() { impl_->quiet = false; }

// While quiet is set, unregistered colliders send no exit callbacks. It lasts until the next
// beginFrame or fixed step.
void PhysicsSystem::sceneUnloading() { impl_->quiet = true; }

// The order matters: bodies must match their transforms before the step, and transforms must hold
// the new poses before callbacks read them.
void PhysicsSystem::afterFixedUpdate(float dt) {
    Impl& s = *impl_;
    s.quiet = false;
    s.syncTransforms();
    // Comes after syncTransforms because a kinematic rigidbody's trigger body is placed at the
    // pending pose that the push has just recorded.
    s.placeTriggerBodies();
    s.world.step(dt);
    s.writeBack();
    s.deliverContacts();
}

void PhysicsSystem::flush() { impl_->flush(); }

void PhysicsSystem::syncTransforms() { impl_->syncTransforms(); }

std::optional<RaycastHit> PhysicsSystem::raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                                 uint32_t layerMask, QueryTriggerInteraction triggers) {
    Impl& s = *impl_;
    // Only queued joins and changes are applied; a transform moved since the last step isn't
    // pushed by a query.
    s.flush();
    const auto h = s.world.raycast(origin, direction, maxDistance, layerMask,
                                   triggers == QueryTriggerInteraction::Collide);
    if (!h) return std::nullopt;
    Collider* c = s.table.find(h->shapeTag);
    if (!c) return std::nullopt;
    return s.hitFor(*h, *c);
}

std::vector<RaycastHit> PhysicsSystem::raycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                  uint32_t layerMask, QueryTriggerInteraction triggers) {
    Impl& s = *impl_;
    s.flush();
    std::vector<RaycastHit> hits;
    for (const BodyRaycastHit& h : s.world.raycastAll(origin, direction, maxDistance, layerMask,
                                                      triggers == QueryTriggerInteraction::Collide)) {
        // A hit whose tag no longer names a registered collider is left out; the others keep the
        // order the world returned.
        if (Collider* c = s.table.find(h.shapeTag)) hits.push_back(s.hitFor(h, *c));
    }
    return hits;
}

std::optional<RaycastHit> PhysicsSystem::sphereCast(Vector3 origin, float radius, Vector3 direction,
                                                    float maxDistance, uint32_t layerMask,
                                                    QueryTriggerInteraction triggers) {
    Impl& s = *impl_;
    s.flush();
    const auto h = s.world.sphereCast(origin, radius, direction, maxDistance, layerMask,
                                      triggers == QueryTriggerInteraction::Collide);
    if (!h) return std::nullopt;
    Collider* c = s.table.find(h->shapeTag);
    if (!c) return std::nullopt;
    return s.hitFor(*h, *c);
}

// Found by shape tag, so two colliders of one rigidbody inside the sphere give two entries.
std::vector<Collider*> PhysicsSystem::overlapSphere(Vector3 centre, float radius, uint32_t layerMask,
                                                    QueryTriggerInteraction triggers) {
    Impl& s = *impl_;
    s.flush();
    std::vector<Collider*> found;
    for (const OverlapHit& h :
         s.world.overlapSphere(centre, radius, layerMask, triggers == QueryTriggerInteraction::Collide)) {
        if (Collider* c = s.table.find(h.shapeTag)) found.push_back(c);
    }
    return found;
}

void PhysicsSystem::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    Impl& s = *impl_;
    for (const Collider* c : {&a, &b}) {
        if (s.mine(*c)) continue;
        s.engine.log().write(LogChannels::Channel::Error, "Physics.IgnoreCollision: the " +
                                                              c->typeInfo().name + " on '" + c->objectPath() +
                                                              "' is disabled or its object inactive");
        return;
    }
    // The rule is keyed by tags, and unregister forgets a collider's tag, so disabling either
    // collider ends it.
    s.ignores.setUser(a.tag_, b.tag_, ignore);
    s.ignoresChanged = s.pending = true;
    // Flushed at once, so the rule reaches the world before the call returns.
    s.flush();
}

bool PhysicsSystem::collisionIgnored(const Collider& a, const Collider& b) const {
    // Both must be registered, since an unregistered collider's tag is 0 and identifies nothing.
    return impl_->mine(a) && impl_->mine(b) && impl_->ignores.userIgnores(a.tag_, b.tag_);
}

// Registers a collider once; a second call does nothing. A controller gets its body right away,
// while other colliders wait for flush to find their rigidbody, which may itself join later in the
// same frame.
void PhysicsSystem::addCollider(Collider& c) {
    Impl& s = *impl_;
    if (c.system_) return;
    c.system_ = this;
    c.transform().Watch(s.watcher);
    c.tag_ = s.table.add(c);
    c.attached_ = nullptr;
    c.body_ = {};
    c.homeless_ = false;
    // Remembered so that later code can tell controllers apart and use static_cast without another
    // dynamic_cast.
    c.controller_ = dynamic_cast<CharacterController*>(&c) != nullptr;
    if (c.controller_)
        s.addController(static_cast<CharacterController&>(c));
    else
        s.markHomeless(c);
}

void PhysicsSystem::removeCollider(Collider& c) {
    if (impl_->mine(c)) impl_->unregister(c, true);
}

void PhysicsSystem::forgetCollider(Collider& c) {
    if (impl_->mine(c)) impl_->unregister(c, false);
}

void PhysicsSystem::colliderChanged(Collider& c) {
    Impl& s = *impl_;
    if (!s.mine(c)) return;
    // An ordinary collider is homed again from scratch, which covers a changed shape or trigger
    // flag. A controller keeps its body and is updated in place.
    if (!c.controller_) return s.markHomeless(c);
    auto& cc = static_cast<CharacterController&>(c);
    if (cc.body_.isNull()) return;
    const CharacterSettings settings = cc.scaledSettings();
    s.world.setCharacterSettings(cc.body_, settings);
    s.world.setPosition(cc.body_, cc.worldCentre());  // the centre may have moved
    cc.placedSettings_ = settings;
    // Position and settings are already in the world, so the stamp keeps the next push from
    // sending them again.
    cc.syncedStamp_ = cc.transform().poseStamp();
}

void PhysicsSystem::addRigidbody(Rigidbody& rb) {
    Impl& s = *impl_;
    if (rb.system_) return;
    rb.system_ = this;
    rb.transform().Watch(s.watcher);
    rb.colliders_.clear();
    rb.body_ = rb.triggerBody_ = {};
    rb.listIndex_ = static_cast<uint32_t>(s.rigidbodies.size());
    s.rigidbodies.push_back(&rb);
    // Queues the first rebuild, which creates the body even if no collider ever attaches.
    s.markReshape(rb);
    // Colliders below that were static, or part of a rigidbody further up, now belong to this one.
    s.forEachColliderBelow(rb.transform(), [&](Collider& c) { s.markHomeless(c); });
}

void PhysicsSystem::removeRigidbody(Rigidbody& rb) {
    Impl& s = *impl_;
    if (!s.mine(rb)) return;
    for (Collider* c : rb.colliders_) {
        c->attached_ = nullptr;
        // These handles belong to the rigidbody's bodies, released below. Left in place with
        // attached_ null, they would make detach take them for static bodies and remove them
        // again.
        c->body_ = {};
        s.markHomeless(*c);
    }
    rb.colliders_.clear();
    s.releaseBodies(rb);
    if (rb.listIndex_ < s.rigidbodies.size() && s.rigidbodies[rb.listIndex_] == &rb)
        s.rigidbodies[rb.listIndex_] = nullptr;
    s.holes = s.pending = true;
    rb.system_ = nullptr;
    rb.transform().Unwatch();
    rb.shapesDirty_ = rb.movedByCall_ = false;
    rb.pendingPosition_.reset();
    rb.pendingRotation_.reset();
    // A body that comes back starts at rest.
    rb.storedVelocity_ = rb.storedAngularVelocity_ = Vector3::zero();
}

// Same as removing: leaving sends no callbacks for a rigidbody, so there is nothing to hold back.
void PhysicsSystem::forgetRigidbody(Rigidbody& rb) { removeRigidbody(rb); }

void PhysicsSystem::syncRigidbody(Rigidbody& rb) {
    Impl& s = *impl_;
    s.flush();
    // Checked after the flush, which may just have created the body that push writes to.
    if (s.mine(rb)) s.push(rb);
}

BodyId PhysicsSystem::bodyOf(Rigidbody& rb) {
    Impl& s = *impl_;
    s.flush();
    return s.mine(rb) ? rb.body_ : BodyId{};
}

CollisionFlags PhysicsSystem::moveController(CharacterController& cc, Vector3 motion) {
    Impl& s = *impl_;
    if (!s.mine(cc) || cc.body_.isNull()) return CollisionFlags::None;
    s.flush();
    s.push(cc);
    // Measured after push, so a jump made by setting the transform doesn't count towards the
    // velocity.
    const Vector3 before = s.world.position(cc.body_).value_or(cc.worldCentre());
    const std::optional<CharacterMoveResult> result = s.world.moveCharacter(cc.body_, motion);
    if (!result) return CollisionFlags::None;
    Transform& t = cc.transform();
    // The world moves the capsule's centre, so its offset from the transform is taken off: with
    // the centre 1 above the transform, a result at height 5 puts the transform at 4.
    t.SetPosition(result->position - (cc.worldCentre() - t.position()));
    cc.syncedStamp_ = t.poseStamp();
    CollisionFlags flags = CollisionFlags::None;
    if (result->collidedSides) flags = flags | CollisionFlags::Sides;
    if (result->collidedAbove) flags = flags | CollisionFlags::Above;
    if (result->collidedBelow) flags = flags | CollisionFlags::Below;
    cc.flags_ = flags;
    const float dt = Time::deltaTime();
    // Velocity comes from the distance really covered, not the motion asked for: 0.1 units in 0.02
    // seconds gives 5. A zero delta time gives zero instead of a division by it.
    cc.velocity_ = dt > 0 ? (result->position - before) / dt : Vector3::zero();
    // Sent last, so the hit callbacks see the new position, flags and velocity.
    s.sendHits(cc, result->hits);
    return flags;
}

}  // namespace engine
