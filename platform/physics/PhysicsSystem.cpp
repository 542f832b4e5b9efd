#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ControllerColliderHit.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/ColliderPlacement.h"
#include "platform/physics/detail/ColliderTable.h"
#include "platform/physics/detail/ContactPairs.h"
#include "platform/physics/detail/ContactReceivers.h"
#include "platform/physics/detail/IgnoredPairs.h"

namespace engine {

using detail::ColliderPlacement;

namespace {

bool sameRotation(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

bool sameSettings(const CharacterSettings& a, const CharacterSettings& b) {
    return a.radius == b.radius && a.height == b.height && a.stepOffset == b.stepOffset &&
           a.slopeLimitDegrees == b.slopeLimitDegrees && a.skinWidth == b.skinWidth;
}

const char* callbackName(bool trigger, ContactPhase phase) {
    static constexpr const char* kNames[2][3] = {{"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"},
                                                 {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"}};
    return kNames[trigger ? 1 : 0][static_cast<int>(phase)];
}

void callTrigger(Behaviour& b, ContactPhase phase, Collider& other) {
    switch (phase) {
        case ContactPhase::Enter:
            return b.OnTriggerEnter(other);
        case ContactPhase::Stay:
            return b.OnTriggerStay(other);
        case ContactPhase::Exit:
            return b.OnTriggerExit(other);
    }
}

void callCollision(Behaviour& b, ContactPhase phase, const Collision& collision) {
    switch (phase) {
        case ContactPhase::Enter:
            return b.OnCollisionEnter(collision);
        case ContactPhase::Stay:
            return b.OnCollisionStay(collision);
        case ContactPhase::Exit:
            return b.OnCollisionExit(collision);
    }
}

}  // namespace

struct PhysicsSystem::Impl {
    Impl(PhysicsSystem& owner, Engine& e) : self(owner), engine(e) {}

    PhysicsSystem& self;
    Engine& engine;
    PhysicsWorld world;
    detail::ColliderTable table;
    detail::ContactPairs pairs;
    detail::IgnoredPairs ignores;
    detail::ContactReceivers receivers;
    // Registered members in the order they joined; null where one left until the next compaction.
    std::vector<Rigidbody*> rigidbodies;
    std::vector<Collider*> statics;
    std::vector<CharacterController*> controllers;
    std::vector<uint64_t> homeless;        // tags of colliders waiting for a body
    std::vector<Ref<Rigidbody>> reshaped;  // rigidbodies whose bodies must be rebuilt
    bool pending = false;                  // flush has work
    bool holes = false;                    // a list above holds nulls
    bool ignoresChanged = false;
    bool quiet = false;  // a scene is being unloaded: contacts end without callbacks
    std::vector<detail::PairChange> changes;

    // Errors happen outside any behaviour's callback: they become lines naming the component.
    void report(const Component& who, const std::string& what) {
        engine.log().write(LogChannels::Channel::Error,
                           who.typeInfo().name + " on '" + who.gameObject().path() + "': " + what);
    }
    template <class F>
    void guardWorld(const Component& who, F&& change) {
        try {
            change();
        } catch (const std::invalid_argument& e) {
            report(who, e.what());
        }
    }

    bool mine(const Collider& c) const { return c.system_ == &self; }
    bool mine(const Rigidbody& rb) const { return rb.system_ == &self; }
    BodyId bodyOf(uint64_t tag) const {
        const Collider* c = table.find(tag);
        return c ? c->body_ : BodyId{};
    }

    // Membership.
    Rigidbody* owningRigidbody(const Collider& c) const;
    CharacterController* controllerAbove(const Collider& c) const;
    template <class F>
    void forEachColliderBelow(const Transform& top, F&& visit) const;
    void markHomeless(Collider& c);
    void markReshape(Rigidbody& rb);
    void home(Collider& c);
    void detach(Collider& c);
    void makeStatic(Collider& c);
    void removeStaticBody(Collider& c);
    void rebuild(Rigidbody& rb);
    void createBody(Rigidbody& rb, const std::vector<ShapeDesc>& solid);
    void updateTriggerBody(Rigidbody& rb, const std::vector<ShapeDesc>& triggers);
    void releaseBodies(Rigidbody& rb);
    void addController(CharacterController& cc);
    void dropController(CharacterController& cc);
    void unregister(Collider& c, bool tellOthers);
    void compact();
    void flush();

    // Keeping bodies and transforms in step.
    void checkAttached(Rigidbody& rb, Collider& c);
    void syncLayer(Rigidbody& rb);
    void push(Rigidbody& rb);
    void push(Collider& c);
    void push(CharacterController& cc);
    void syncTransforms();
    void placeTriggerBodies();
    void writeBack();
    void writeBack(Rigidbody& rb);

    // Callbacks.
    Collision collisionWith(Collider& other, const ContactEvent* event, bool flip) const;
    void send(Collider& self, Collider& other, ContactPhase phase, bool trigger, const ContactEvent* event,
              bool flip, bool otherRegistered);
    void deliver(const detail::PairChange& change);
    void deliverContacts();
    void sendExits(Collider& leaving, uint64_t tag);
    void sendHits(CharacterController& cc, const std::vector<CharacterHit>& hits);
    RaycastHit hitFor(const BodyRaycastHit& hit, Collider& collider) const;
};

namespace {
int layerOf(const GameObject& object) { return object.layer; }
}  // namespace

// ---------------------------------------------------------------- membership

Rigidbody* PhysicsSystem::Impl::owningRigidbody(const Collider& c) const {
    for (Transform* t = &c.transform(); t; t = t->parent()) {
        Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>();
        if (rb && mine(*rb)) return rb;
    }
    return nullptr;
}

CharacterController* PhysicsSystem::Impl::controllerAbove(const Collider& c) const {
    for (Transform* t = &c.transform(); t; t = t->parent()) {
        CharacterController* cc = t->gameObject().GetComponent<CharacterController>();
        if (cc && mine(*cc) && !cc->body_.isNull()) return cc;
    }
    return nullptr;
}

// Registered colliders on top's object and below it, not crossing into another rigidbody's objects.
template <class F>
void PhysicsSystem::Impl::forEachColliderBelow(const Transform& top, F&& visit) const {
    std::vector<const Transform*> stack{&top};
    while (!stack.empty()) {
        const Transform* t = stack.back();
        stack.pop_back();
        const GameObject& object = t->gameObject();
        const Rigidbody* rb = object.GetComponent<Rigidbody>();
        if (t != &top && rb && mine(*rb)) continue;
        for (Collider* c : object.GetComponents<Collider>())
            if (mine(*c) && !c->controller_) visit(*c);
        for (const Transform* child : t->children()) stack.push_back(child);
    }
}

void PhysicsSystem::Impl::markHomeless(Collider& c) {
    if (c.homeless_) return;
    c.homeless_ = true;
    homeless.push_back(c.tag_);
    pending = true;
}

void PhysicsSystem::Impl::markReshape(Rigidbody& rb) {
    if (rb.shapesDirty_) return;
    rb.shapesDirty_ = true;
    reshaped.emplace_back(&rb);
    pending = true;
}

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
    c.syncedStamp_ = t.poseStamp();
    c.syncedLayer_ = desc.layer;
    try {
        c.body_ = world.createBody(desc);
    } catch (const std::invalid_argument& e) {
        report(c, e.what());
        return;
    }
    c.placedShape_ = shape;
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
    if (c.listIndex_ < statics.size() && statics[c.listIndex_] == &c) statics[c.listIndex_] = nullptr;
    holes = pending = true;
}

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
        updateTriggerBody(rb, triggers);
    });
    for (Collider* c : rb.colliders_) c->body_ = c->isTrigger_ ? rb.triggerBody_ : rb.body_;
    ignoresChanged = true;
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
    rb.writtenPosition_ = desc.position;
    rb.writtenRotation_ = world.rotation(rb.body_).value_or(desc.rotation);
    world.setLinearVelocity(rb.body_, rb.storedVelocity_);
    world.setAngularVelocity(rb.body_, rb.storedAngularVelocity_);
    rb.storedVelocity_ = rb.storedAngularVelocity_ = Vector3::zero();
}

void PhysicsSystem::Impl::updateTriggerBody(Rigidbody& rb, const std::vector<ShapeDesc>& triggers) {
    if (triggers.empty()) {
        if (rb.triggerBody_.isNull()) return;
        ignores.forgetBody(rb.triggerBody_);
        world.removeBody(rb.triggerBody_);
        rb.triggerBody_ = {};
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
    desc.position = world.position(rb.body_).value_or(rb.transform().position());
    desc.rotation = world.rotation(rb.body_).value_or(rb.transform().rotation());
    desc.kinematic = true;
    desc.useGravity = false;
    desc.isTrigger = true;
    desc.layer = rb.syncedLayer_;
    rb.triggerBody_ = world.createBody(desc);
    ignores.addInternal(rb.body_, rb.triggerBody_);
}

void PhysicsSystem::Impl::releaseBodies(Rigidbody& rb) {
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
    try {
        cc.body_ = world.createCharacter(desc);
    } catch (const std::invalid_argument& e) {
        report(cc, e.what());
        return;
    }
    cc.placedSettings_ = desc.settings;
    cc.listIndex_ = static_cast<uint32_t>(controllers.size());
    controllers.push_back(&cc);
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

void PhysicsSystem::Impl::unregister(Collider& c, bool tellOthers) {
    const uint64_t tag = c.tag_;
    if (c.controller_)
        dropController(static_cast<CharacterController&>(c));
    else
        detach(c);
    ignores.forgetCollider(tag);
    ignoresChanged = pending = true;
    table.remove(tag);
    c.system_ = nullptr;
    c.tag_ = 0;
    c.homeless_ = false;
    // Unheard, its pairs can wait: the next step finds its handle gone and drops them without a word. That
    // keeps a scene unload linear in its objects.
    if (tellOthers && !quiet) sendExits(c, tag);
}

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
        ignores.apply(world, [this](uint64_t tag) { return bodyOf(tag); });
    }
    if (holes) compact();
    pending = false;
}

// ---------------------------------------------------------------- transforms and bodies

void PhysicsSystem::Impl::checkAttached(Rigidbody& rb, Collider& c) {
    c.syncedStamp_ = c.transform().poseStamp();
    // Reparenting gives no callback: a moved collider may belong to another rigidbody now.
    if (owningRigidbody(c) != &rb) return markHomeless(c);
    ShapeDesc shape = ColliderPlacement::relativeTo(c, rb.transform());
    shape.shapeTag = c.tag_;
    if (!ColliderPlacement::same(shape, c.placedShape_)) markReshape(rb);
}

void PhysicsSystem::Impl::syncLayer(Rigidbody& rb) {
    const int layer = layerOf(rb.gameObject());
    if (layer == rb.syncedLayer_) return;
    rb.syncedLayer_ = layer;
    guardWorld(rb, [&] {
        world.setLayer(rb.body_, layer);
        if (!rb.triggerBody_.isNull()) world.setLayer(rb.triggerBody_, layer);
    });
}

void PhysicsSystem::Impl::push(Rigidbody& rb) {
    if (rb.body_.isNull()) return;
    syncLayer(rb);
    const Transform& t = rb.transform();
    if (t.poseStamp() == rb.syncedStamp_) return;
    rb.syncedStamp_ = t.poseStamp();
    const Vector3 position = t.position();
    const Quaternion rotation = t.rotation();
    guardWorld(rb, [&] {
        if (rb.isKinematic_) {
            // A kinematic body travels to its transform during the step, pushing what is in the way.
            world.movePosition(rb.body_, position);
            world.moveRotation(rb.body_, rotation);
            rb.pendingPosition_ = position;
            rb.pendingRotation_ = rotation;
        } else {
            world.setPose(rb.body_, position, rotation);
            rb.pendingPosition_.reset();
            rb.pendingRotation_.reset();
        }
        rb.writtenPosition_ = position;
        rb.writtenRotation_ = rotation;
    });
}

void PhysicsSystem::Impl::push(Collider& c) {
    const int layer = layerOf(c.gameObject());
    if (layer != c.syncedLayer_) {
        c.syncedLayer_ = layer;
        guardWorld(c, [&] { world.setLayer(c.body_, layer); });
    }
    const Transform& t = c.transform();
    if (t.poseStamp() == c.syncedStamp_) return;
    c.syncedStamp_ = t.poseStamp();
    if (owningRigidbody(c)) return markHomeless(c);  // reparented under a rigidbody
    ShapeDesc shape = c.scaledShape(t.lossyScale());
    shape.shapeTag = c.tag_;
    guardWorld(c, [&] {
        if (!ColliderPlacement::same(shape, c.placedShape_)) {
            world.setShapes(c.body_, {shape});
            c.placedShape_ = shape;
        }
        world.setPose(c.body_, t.position(), t.rotation());
    });
}

void PhysicsSystem::Impl::push(CharacterController& cc) {
    const int layer = layerOf(cc.gameObject());
    if (layer != cc.syncedLayer_) {
        cc.syncedLayer_ = layer;
        guardWorld(cc, [&] { world.setLayer(cc.body_, layer); });
    }
    if (cc.transform().poseStamp() == cc.syncedStamp_) return;
    cc.syncedStamp_ = cc.transform().poseStamp();
    guardWorld(cc, [&] {
        const CharacterSettings settings = cc.scaledSettings();
        if (!sameSettings(settings, cc.placedSettings_)) {
            world.setCharacterSettings(cc.body_, settings);
            cc.placedSettings_ = settings;
        }
        world.setPosition(cc.body_, cc.worldCentre());
    });
}

void PhysicsSystem::Impl::syncTransforms() {
    flush();
    for (Rigidbody* rb : rigidbodies) {
        if (!rb) continue;
        for (Collider* c : rb->colliders_)
            if (c->transform().poseStamp() != c->syncedStamp_) checkAttached(*rb, *c);
    }
    flush();
    for (Rigidbody* rb : rigidbodies)
        if (rb) push(*rb);
    for (Collider* c : statics)
        if (c) push(*c);
    for (CharacterController* cc : controllers)
        if (cc) push(*cc);
    flush();
}

void PhysicsSystem::Impl::placeTriggerBodies() {
    for (Rigidbody* rb : rigidbodies) {
        if (!rb || rb->triggerBody_.isNull() || rb->body_.isNull()) continue;
        const Vector3 position = rb->pendingPosition_.value_or(*world.position(rb->body_));
        const Quaternion rotation = rb->pendingRotation_.value_or(*world.rotation(rb->body_));
        world.setPose(rb->triggerBody_, position, rotation);
    }
}

void PhysicsSystem::Impl::writeBack(Rigidbody& rb) {
    const Vector3 position = *world.position(rb.body_);
    const Quaternion rotation = *world.rotation(rb.body_);
    Transform& t = rb.transform();
    if (position != rb.writtenPosition_ || !sameRotation(rotation, rb.writtenRotation_)) {
        rb.writtenPosition_ = position;
        rb.writtenRotation_ = rotation;
        t.SetPositionAndRotation(position, rotation);
        if (!rb.triggerBody_.isNull()) world.setPose(rb.triggerBody_, position, rotation);
    } else if (t.poseStamp() == rb.syncedStamp_) {
        return;
    } else {
        // Moved by a rigidbody above it that was written after it.
        t.SetPositionAndRotation(position, rotation);
    }
    rb.syncedStamp_ = t.poseStamp();
    for (Collider* c : rb.colliders_) c->syncedStamp_ = c->transform().poseStamp();
}

void PhysicsSystem::Impl::writeBack() {
    for (Rigidbody* rb : rigidbodies) {
        if (!rb || rb->body_.isNull()) continue;
        const bool moved = !rb->isKinematic_ || rb->movedByCall_;
        rb->movedByCall_ = false;
        rb->pendingPosition_.reset();
        rb->pendingRotation_.reset();
        if (moved) writeBack(*rb);
    }
    // A rigidbody below another one was moved again by its parent's write: put it back.
    for (Rigidbody* rb : rigidbodies) {
        if (!rb || rb->body_.isNull() || rb->transform().poseStamp() == rb->syncedStamp_) continue;
        if (!rb->isKinematic_) writeBack(*rb);
    }
}

// ---------------------------------------------------------------- callbacks

Collision PhysicsSystem::Impl::collisionWith(Collider& other, const ContactEvent* event, bool flip) const {
    Collision collision;
    collision.collider = &other;
    collision.rigidbody = other.attached_;
    GameObject& object = other.attached_ ? other.attached_->gameObject() : other.gameObject();
    collision.gameObject = &object;
    collision.transform = &object.transform();
    if (!event) return collision;
    for (const ContactPoint& p : world.contactPoints(*event))
        collision.contacts.push_back(flip ? ContactPoint{p.point, -p.normal, p.separation} : p);
    collision.relativeVelocity = flip ? -event->relativeVelocity : event->relativeVelocity;
    return collision;
}

// Tells self's behaviours about other. Callbacks may deactivate either side: each one first checks that the
// other collider is still there (unless it is the one leaving), and stops once it is gone.
void PhysicsSystem::Impl::send(Collider& self, Collider& other, ContactPhase phase, bool trigger,
                               const ContactEvent* event, bool flip, bool otherRegistered) {
    std::vector<Ref<Behaviour>> listeners;
    receivers.collect(self, listeners);
    if (listeners.empty()) return;
    const uint64_t selfTag = self.tag_;
    const uint64_t otherTag = other.tag_;
    const auto present = [&] {
        return table.find(selfTag) == &self && (!otherRegistered || table.find(otherTag) == &other);
    };
    const char* name = callbackName(trigger, phase);
    const Collision collision = trigger ? Collision{} : collisionWith(other, event, flip);
    for (const Ref<Behaviour>& listener : listeners) {
        Behaviour* b = listener.get();
        if (!present()) return;
        if (!b || !b->gameObject().activeInHierarchy()) continue;
        engine.guarded(b, name, [&] {
            if (trigger)
                callTrigger(*b, phase, other);
            else
                callCollision(*b, phase, collision);
        });
    }
}

void PhysicsSystem::Impl::deliver(const detail::PairChange& change) {
    Collider* a = table.find(change.key.a);
    Collider* b = table.find(change.key.b);
    if (!a || !b) return;
    const bool trigger = change.key.trigger;
    const ContactEvent* event = change.event >= 0 ? &world.contactEvents()[change.event] : nullptr;
    const bool enter = change.phase == ContactPhase::Enter;
    // An exit goes only to a side that heard the enter.
    if (change.phase != ContactPhase::Exit || change.announcedA) {
        if (enter) pairs.announce(change.key, true);
        send(*a, *b, change.phase, trigger, event, false, true);
    }
    if (table.find(change.key.a) != a || table.find(change.key.b) != b) return;
    if (change.phase != ContactPhase::Exit || change.announcedB) {
        if (enter) pairs.announce(change.key, false);
        send(*b, *a, change.phase, trigger, event, true, true);
    }
}

void PhysicsSystem::Impl::deliverContacts() {
    changes.clear();
    pairs.update(world.contactEvents(), table, changes);
    // Nothing adds to changes while they are delivered: a collider leaving meanwhile tells its partners at
    // once and its later entries find it gone.
    for (std::size_t i = 0; i < changes.size(); ++i) deliver(changes[i]);
}

void PhysicsSystem::Impl::sendExits(Collider& leaving, uint64_t tag) {
    std::vector<detail::EndedPair> ended;
    pairs.removeAll(tag, ended);
    for (const detail::EndedPair& e : ended) {
        Collider* other = table.find(e.other);
        if (other && e.otherAnnounced)
            send(*other, leaving, ContactPhase::Exit, e.trigger, nullptr, false, false);
    }
}

void PhysicsSystem::Impl::sendHits(CharacterController& cc, const std::vector<CharacterHit>& hits) {
    std::vector<Ref<Behaviour>> listeners;
    receivers.collect(cc.gameObject(), listeners);
    if (listeners.empty()) return;
    const uint64_t ccTag = cc.tag_;
    for (const CharacterHit& h : hits) {
        Collider* touched = table.find(h.shapeTag);
        if (!touched) continue;
        ControllerColliderHit hit;
        hit.controller = &cc;
        hit.collider = touched;
        hit.rigidbody = touched->attached_;
        hit.gameObject = &touched->gameObject();
        hit.transform = &touched->transform();
        hit.point = h.point;
        hit.normal = h.normal;
        hit.moveDirection = h.moveDirection;
        hit.moveLength = h.moveLength;
        for (const Ref<Behaviour>& listener : listeners) {
            Behaviour* b = listener.get();
            if (table.find(ccTag) != &cc || table.find(h.shapeTag) != touched) break;
            if (!b || !b->gameObject().activeInHierarchy()) continue;
            engine.guarded(b, "OnControllerColliderHit", [&] { b->OnControllerColliderHit(hit); });
        }
    }
}

RaycastHit PhysicsSystem::Impl::hitFor(const BodyRaycastHit& h, Collider& collider) const {
    RaycastHit hit;
    hit.point = h.point;
    hit.normal = h.normal;
    hit.distance = h.distance;
    hit.collider = &collider;
    hit.rigidbody = collider.attached_;
    hit.transform = collider.attached_ ? &collider.attached_->transform() : &collider.transform();
    return hit;
}

// ---------------------------------------------------------------- the system

PhysicsSystem::PhysicsSystem(Engine& engine) : impl_(std::make_unique<Impl>(*this, engine)) {}

PhysicsSystem::~PhysicsSystem() = default;

Engine& PhysicsSystem::engine() const { return impl_->engine; }

PhysicsWorld& PhysicsSystem::world() { return impl_->world; }

void PhysicsSystem::beginFrame() { impl_->quiet = false; }

void PhysicsSystem::sceneUnloading() { impl_->quiet = true; }

void PhysicsSystem::afterFixedUpdate(float dt) {
    Impl& s = *impl_;
    s.quiet = false;
    s.syncTransforms();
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
        if (Collider* c = s.table.find(h.shapeTag)) hits.push_back(s.hitFor(h, *c));
    }
    return hits;
}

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
        s.engine.log().write(LogChannels::Channel::Error,
                             "Physics.IgnoreCollision: the " + c->typeInfo().name + " on '" +
                                 c->gameObject().path() + "' is disabled or its object inactive");
        return;
    }
    s.ignores.setUser(a.tag_, b.tag_, ignore);
    s.ignoresChanged = s.pending = true;
    s.flush();
}

bool PhysicsSystem::collisionIgnored(const Collider& a, const Collider& b) const {
    return impl_->mine(a) && impl_->mine(b) && impl_->ignores.userIgnores(a.tag_, b.tag_);
}

void PhysicsSystem::addCollider(Collider& c) {
    Impl& s = *impl_;
    if (c.system_) return;
    c.system_ = this;
    c.tag_ = s.table.add(c);
    c.attached_ = nullptr;
    c.body_ = {};
    c.homeless_ = false;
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
    if (!c.controller_) return s.markHomeless(c);
    auto& cc = static_cast<CharacterController&>(c);
    if (cc.body_.isNull()) return;
    const CharacterSettings settings = cc.scaledSettings();
    s.world.setCharacterSettings(cc.body_, settings);
    s.world.setPosition(cc.body_, cc.worldCentre());  // the centre may have moved
    cc.placedSettings_ = settings;
    cc.syncedStamp_ = cc.transform().poseStamp();
}

void PhysicsSystem::addRigidbody(Rigidbody& rb) {
    Impl& s = *impl_;
    if (rb.system_) return;
    rb.system_ = this;
    rb.colliders_.clear();
    rb.body_ = rb.triggerBody_ = {};
    rb.listIndex_ = static_cast<uint32_t>(s.rigidbodies.size());
    s.rigidbodies.push_back(&rb);
    s.markReshape(rb);
    // Colliders below that were static, or part of a rigidbody further up, now belong to this one.
    s.forEachColliderBelow(rb.transform(), [&](Collider& c) { s.markHomeless(c); });
}

void PhysicsSystem::removeRigidbody(Rigidbody& rb) {
    Impl& s = *impl_;
    if (!s.mine(rb)) return;
    for (Collider* c : rb.colliders_) {
        c->attached_ = nullptr;
        c->body_ = {};
        s.markHomeless(*c);
    }
    rb.colliders_.clear();
    s.releaseBodies(rb);
    if (rb.listIndex_ < s.rigidbodies.size() && s.rigidbodies[rb.listIndex_] == &rb)
        s.rigidbodies[rb.listIndex_] = nullptr;
    s.holes = s.pending = true;
    rb.system_ = nullptr;
    rb.shapesDirty_ = rb.movedByCall_ = false;
    rb.pendingPosition_.reset();
    rb.pendingRotation_.reset();
    // A body that comes back starts at rest.
    rb.storedVelocity_ = rb.storedAngularVelocity_ = Vector3::zero();
}

void PhysicsSystem::forgetRigidbody(Rigidbody& rb) { removeRigidbody(rb); }

void PhysicsSystem::syncRigidbody(Rigidbody& rb) {
    Impl& s = *impl_;
    s.flush();
    if (s.mine(rb)) s.push(rb);
}

CollisionFlags PhysicsSystem::moveController(CharacterController& cc, Vector3 motion) {
    Impl& s = *impl_;
    if (!s.mine(cc) || cc.body_.isNull()) return CollisionFlags::None;
    s.flush();
    s.push(cc);
    const Vector3 before = s.world.position(cc.body_).value_or(cc.worldCentre());
    const std::optional<CharacterMoveResult> result = s.world.moveCharacter(cc.body_, motion);
    if (!result) return CollisionFlags::None;
    Transform& t = cc.transform();
    t.SetPosition(result->position - (cc.worldCentre() - t.position()));
    cc.syncedStamp_ = t.poseStamp();
    CollisionFlags flags = CollisionFlags::None;
    if (result->collidedSides) flags = flags | CollisionFlags::Sides;
    if (result->collidedAbove) flags = flags | CollisionFlags::Above;
    if (result->collidedBelow) flags = flags | CollisionFlags::Below;
    cc.flags_ = flags;
    const float dt = Time::deltaTime();
    cc.velocity_ = dt > 0 ? (result->position - before) / dt : Vector3::zero();
    s.sendHits(cc, result->hits);
    return flags;
}

}  // namespace engine
