// Which bodies the physics components make: colliders find their rigidbody or stay static, and
// character controllers get their own.
#include "platform/physics/detail/PhysicsSystemImpl.h"

#include <algorithm>

#include "platform/physics/detail/ColliderPlacement.h"

namespace engine {

using detail::ColliderPlacement;

// Climbs from the collider's own object to the root and takes the nearest rigidbody that passes
// mine(); one that doesn't is passed over and the climb goes on. Null means the collider becomes
// static.
Rigidbody* PhysicsSystem::Impl::owningRigidbody(const Collider& c) const {
    for (Transform* t = &c.transform(); t; t = t->parent()) {
        Rigidbody* rb = t->GetComponent<Rigidbody>();
        if (rb && mine(*rb)) return rb;
    }
    return nullptr;
}

// Same climb as owningRigidbody, but the controller must also have a body, because the caller
// pairs that body with the collider's.
CharacterController* PhysicsSystem::Impl::controllerAbove(const Collider& c) const {
    for (Transform* t = &c.transform(); t; t = t->parent()) {
        CharacterController* cc = t->GetComponent<CharacterController>();
        if (cc && mine(*cc) && !cc->body_.isNull()) return cc;
    }
    return nullptr;
}

// Registered colliders on top's object and below it, not crossing into another rigidbody's objects.
void PhysicsSystem::Impl::markHomeless(Collider& c) {
    // The flag keeps a collider from being queued twice before the next flush. The queue holds
    // tags, not pointers, so one unregistered in the meantime is simply not found.
    if (c.homeless_) return;
    c.homeless_ = true;
    homeless.push_back(c.tag_);
    pending = true;
}

void PhysicsSystem::Impl::markReshape(Rigidbody& rb) {
    // Many colliders of one rigidbody can change between flushes; the flag folds them into a
    // single rebuild.
    if (rb.shapesDirty_) return;
    rb.shapesDirty_ = true;
    reshaped.emplace_back(&rb);
    pending = true;
}

// Places a queued collider from scratch: it leaves its old rigidbody or static body, then joins
// the nearest rigidbody or gets a static body. A collider that joins a rigidbody has no body_
// until rebuild assigns one.
void PhysicsSystem::Impl::home(Collider& c) {
    c.homeless_ = false;
    detach(c);
    if (Rigidbody* rb = owningRigidbody(c)) {
        c.attached_ = rb;
        rb->colliders_.push_back(&c);
        markReshape(*rb);
        return;
    }
    makeStatic(c);
}

// An attached collider's body_ is shared with the rigidbody's other colliders, so it only leaves
// the list and the rigidbody is rebuilt without it. Only a static collider's body is its own to
// remove.
void PhysicsSystem::Impl::detach(Collider& c) {
    if (c.attached_) {
        std::erase(c.attached_->colliders_, &c);
        markReshape(*c.attached_);
        c.attached_ = nullptr;
    } else if (!c.body_.isNull()) {
        removeStaticBody(c);
    }
    c.body_ = {};
}

void PhysicsSystem::Impl::makeStatic(Collider& c) {
    const Transform& t = c.transform();
    ShapeDesc shape = c.scaledShape(t.lossyScale());
    shape.shapeTag = c.tag_;
    BodyDesc desc;
    desc.shapes = {shape};
    desc.position = t.position();
    desc.rotation = t.rotation();
    desc.isTrigger = c.isTrigger_;
    desc.layer = layerOf(c.gameObject());
    // Recording the stamp and layer used here lets the next push see that nothing has changed
    // since.
    c.syncedStamp_ = t.poseStamp();
    c.syncedLayer_ = desc.layer;
    try {
        c.body_ = world.createBody(desc);
    } catch (const std::invalid_argument& e) {
        report(c, e.what());
        return;
    }
    c.placedShape_ = shape;
    updateHearing(c);
    c.listIndex_ = static_cast<uint32_t>(statics.size());
    statics.push_back(&c);
    // A controller does not stop at the colliders it carries.
    if (CharacterController* cc = controllerAbove(c)) {
        ignores.addInternal(cc->body_, c.body_);
        ignoresChanged = true;
    }
}

void PhysicsSystem::Impl::removeStaticBody(Collider& c) {
    ignores.forgetBody(c.body_);
    ignoresChanged = true;
    world.removeBody(c.body_);
    // The slot is nulled rather than erased, so the listIndex_ of the others stays right until
    // compact closes the gaps.
    if (c.listIndex_ < statics.size() && statics[c.listIndex_] == &c) statics[c.listIndex_] = nullptr;
    holes = pending = true;
}

// Gathers the shapes of all attached colliders, placed relative to the rigidbody, into a solid and
// a trigger list, one for each of its two bodies. An existing body keeps its handle and only gets
// new shapes. With no colliders the main body is still created, with an empty shape list.
void PhysicsSystem::Impl::rebuild(Rigidbody& rb) {
    rb.shapesDirty_ = false;
    if (!mine(rb)) return;
    std::vector<ShapeDesc> solid, triggers;
    for (Collider* c : rb.colliders_) {
        ShapeDesc shape = ColliderPlacement::relativeTo(*c, rb.transform());
        shape.shapeTag = c->tag_;
        c->placedShape_ = shape;
        c->syncedStamp_ = c->transform().poseStamp();
        (c->isTrigger_ ? triggers : solid).push_back(shape);
    }
    guardWorld(rb, [&] {
        if (rb.body_.isNull())
            createBody(rb, solid);
        else
            world.setShapes(rb.body_, solid);
        // Has to follow the main body's creation, since a new trigger body takes its pose and
        // layer from it.
        updateTriggerBody(rb, triggers);
    });
    for (Collider* c : rb.colliders_) c->body_ = c->isTrigger_ ? rb.triggerBody_ : rb.body_;
    updateHearing(rb);
    ignoresChanged = true;
}

// Skips attached colliders: their body is shared, so its reporting is decided from the whole
// rigidbody in the other overload.
void PhysicsSystem::Impl::updateHearing(Collider& c) {
    if (!c.body_.isNull() && !c.attached_) world.setReportsContacts(c.body_, receivers.any(c));
}

// Reporting is set per body, so one heard collider turns it on for all that share the body. With
// two unheard solids and one heard trigger, only the trigger body reports; a receiver on the
// rigidbody's own object counts for every collider.
void PhysicsSystem::Impl::updateHearing(Rigidbody& rb) {
    const bool heardAbove = receivers.any(rb.gameObject());
    bool solid = false, triggers = false;
    for (const Collider* c : rb.colliders_) {
        if (heardAbove || receivers.any(c->gameObject())) (c->isTrigger_ ? triggers : solid) = true;
    }
    if (!rb.body_.isNull()) world.setReportsContacts(rb.body_, solid);
    if (!rb.triggerBody_.isNull()) world.setReportsContacts(rb.triggerBody_, triggers);
}

void PhysicsSystem::Impl::createBody(Rigidbody& rb, const std::vector<ShapeDesc>& solid) {
    const Transform& t = rb.transform();
    BodyDesc desc;
    desc.shapes = solid;
    desc.position = t.position();
    desc.rotation = t.rotation();
    desc.mass = rb.mass_;
    desc.kinematic = rb.isKinematic_;
    desc.useGravity = rb.useGravity_;
    desc.drag = rb.drag_;
    desc.angularDrag = rb.angularDrag_;
    desc.constraints = static_cast<uint8_t>(rb.constraints_);
    desc.layer = layerOf(rb.gameObject());
    rb.syncedStamp_ = t.poseStamp();
    rb.syncedLayer_ = desc.layer;
    rb.body_ = world.createBody(desc);
    // bodyOwners is indexed by body index and grows on demand: index 9 with 6 entries resizes it
    // to 10, the new ones null.
    if (bodyOwners.size() <= rb.body_.index) bodyOwners.resize(rb.body_.index + 1, nullptr);
    bodyOwners[rb.body_.index] = &rb;
    rb.writtenPosition_ = desc.position;
    // Read back from the world rather than copied from the transform, because writeBack compares
    // rotations exactly and any difference in how the world stores it would look like movement.
    rb.writtenRotation_ = world.rotation(rb.body_).value_or(desc.rotation);
    world.setLinearVelocity(rb.body_, rb.storedVelocity_);
    world.setAngularVelocity(rb.body_, rb.storedAngularVelocity_);
    // The stored velocities are handed over once; cleared here, they can't be applied again to a
    // later body.
    rb.storedVelocity_ = rb.storedAngularVelocity_ = Vector3::zero();
}

void PhysicsSystem::Impl::updateTriggerBody(Rigidbody& rb, const std::vector<ShapeDesc>& triggers) {
    if (triggers.empty()) {
        if (rb.triggerBody_.isNull()) return;
        ignores.forgetBody(rb.triggerBody_);
        world.removeBody(rb.triggerBody_);
        rb.triggerBody_ = {};
        std::erase(triggerCarriers, &rb);
        return;
    }
    if (!rb.triggerBody_.isNull()) {
        world.setShapes(rb.triggerBody_, triggers);
        return;
    }
    // Triggers ride on a kinematic body of their own: the world's trigger flag is per body, and a trigger
    // must not give the rigidbody a contact response.
    BodyDesc desc;
    desc.shapes = triggers;
    // The main body's pose is used before the transform's, so both bodies start together even if
    // the transform has moved since the last push.
    desc.position = world.position(rb.body_).value_or(rb.transform().position());
    desc.rotation = world.rotation(rb.body_).value_or(rb.transform().rotation());
    desc.kinematic = true;
    desc.useGravity = false;
    desc.isTrigger = true;
    desc.layer = rb.syncedLayer_;
    rb.triggerBody_ = world.createBody(desc);
    triggerCarriers.push_back(&rb);
    // Keeps the rigidbody's solid colliders from setting off its own triggers.
    ignores.addInternal(rb.body_, rb.triggerBody_);
}

void PhysicsSystem::Impl::releaseBodies(Rigidbody& rb) {
    // The owner entry is cleared while body_ is still valid, and only if it names this rigidbody.
    if (!rb.body_.isNull() && ownerOf(rb.body_) == &rb) bodyOwners[rb.body_.index] = nullptr;
    if (!rb.triggerBody_.isNull()) std::erase(triggerCarriers, &rb);
    for (BodyId* body : {&rb.body_, &rb.triggerBody_}) {
        if (body->isNull()) continue;
        ignores.forgetBody(*body);
        world.removeBody(*body);
        *body = {};
    }
    ignoresChanged = true;
}

void PhysicsSystem::Impl::addController(CharacterController& cc) {
    CharacterDesc desc;
    desc.settings = cc.scaledSettings();
    desc.position = cc.worldCentre();
    desc.layer = layerOf(cc.gameObject());
    desc.shapeTag = cc.tag_;
    cc.syncedStamp_ = cc.transform().poseStamp();
    cc.syncedLayer_ = desc.layer;
    // On rejected settings the controller stays registered without a body, and moveController then
    // returns None for it.
    try {
        cc.body_ = world.createCharacter(desc);
    } catch (const std::invalid_argument& e) {
        report(cc, e.what());
        return;
    }
    cc.placedSettings_ = desc.settings;
    updateHearing(cc);
    cc.listIndex_ = static_cast<uint32_t>(controllers.size());
    controllers.push_back(&cc);
    // Only static colliders that already have a body are paired here; those still waiting for one
    // are paired in makeStatic.
    forEachColliderBelow(cc.transform(), [&](Collider& c) {
        if (!c.attached_ && !c.body_.isNull()) ignores.addInternal(cc.body_, c.body_);
    });
    ignoresChanged = pending = true;
}

void PhysicsSystem::Impl::dropController(CharacterController& cc) {
    if (cc.body_.isNull()) return;
    ignores.forgetBody(cc.body_);
    world.removeBody(cc.body_);
    cc.body_ = {};
    if (cc.listIndex_ < controllers.size() && controllers[cc.listIndex_] == &cc)
        controllers[cc.listIndex_] = nullptr;
    holes = pending = ignoresChanged = true;
}

// Takes a collider or controller out of the world, the ignore rules and the table. The tag is
// copied first because it is zeroed below and sendExits still needs it.
void PhysicsSystem::Impl::unregister(Collider& c, bool tellOthers) {
    const uint64_t tag = c.tag_;
    if (c.controller_)
        dropController(static_cast<CharacterController&>(c));
    else
        detach(c);
    ignores.forgetCollider(tag);
    ignoresChanged = pending = true;
    // The entry goes before any exit callback runs, so code called from there already finds this
    // collider gone.
    table.remove(tag);
    c.system_ = nullptr;
    c.transform().Unwatch();
    c.tag_ = 0;
    c.homeless_ = false;
    // Unheard, its pairs can wait: the next step finds its handle gone and drops them without a word. That
    // keeps a scene unload linear in its objects.
    if (tellOthers && !quiet) sendExits(c, tag);
}

// Drops the nulled slots and renumbers the rest: in [A, null, C], C moves from index 2 to 1.
void PhysicsSystem::Impl::compact() {
    const auto squeeze = [](auto& list) {
        std::erase(list, nullptr);
        for (std::size_t i = 0; i < list.size(); ++i) list[i]->listIndex_ = static_cast<uint32_t>(i);
    };
    squeeze(rigidbodies);
    squeeze(statics);
    squeeze(controllers);
    holes = false;
}

// Does the queued work in the order it depends on: colliders find their homes, rigidbodies are
// rebuilt, ignore rules are applied to the bodies that now exist, and the lists are compacted.
void PhysicsSystem::Impl::flush() {
    if (!pending) return;
    // Homing may mark rigidbodies for rebuilding; rebuilding never makes colliders homeless.
    for (std::size_t i = 0; i < homeless.size(); ++i) {
        Collider* c = table.find(homeless[i]);
        if (c && c->homeless_) home(*c);
    }
    homeless.clear();
    for (std::size_t i = 0; i < reshaped.size(); ++i) {
        Rigidbody* rb = reshaped[i].get();
        if (rb && rb->shapesDirty_) rebuild(*rb);
    }
    reshaped.clear();
    if (ignoresChanged) {
        ignoresChanged = false;
        // The rules are kept by collider tag, so each apply looks up the bodies those tags have
        // now.
        ignores.apply(world, [this](uint64_t tag) { return bodyOf(tag); });
    }
    if (holes) compact();
    pending = false;
}

}  // namespace engine
