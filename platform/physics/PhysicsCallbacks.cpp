// Contacts and controller hits turned into the behaviours' trigger, collision and hit callbacks.
#include "platform/physics/detail/PhysicsSystemImpl.h"

#include "platform/physics/ControllerColliderHit.h"

namespace engine {

namespace {

// Row 0 holds the collision names and row 1 the trigger names, so the phase's numeric value must
// run Enter, Stay, Exit from 0 to 2 to match the columns.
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

// Describes other as self sees it. The object and transform are those of the rigidbody other is
// attached to, if it has one, while collider stays the exact one touched. Without an event the
// contact list stays empty.
Collision PhysicsSystem::Impl::collisionWith(Collider& other, const ContactEvent* event, bool flip) const {
    Collision collision;
    collision.collider = &other;
    collision.rigidbody = other.attached_;
    GameObject& object = other.attached_ ? other.attached_->gameObject() : other.gameObject();
    collision.gameObject = &object;
    collision.transform = &object.transform();
    if (!event) return collision;
    // One event serves both sides. The second side gets its normals and relative velocity negated,
    // so a normal of (0, 1, 0) for one reads (0, -1, 0) for the other; point and separation are
    // the same for both.
    for (const ContactPoint& p : world.contactPoints(*event))
        collision.contacts.push_back(flip ? ContactPoint{p.point, -p.normal, p.separation} : p);
    collision.relativeVelocity = flip ? -event->relativeVelocity : event->relativeVelocity;
    return collision;
}

// Tells self's behaviours about other. Callbacks may deactivate either side: each one first checks that the
// other collider is still there (unless it is the one leaving), and stops once it is gone.
void PhysicsSystem::Impl::send(Collider& self, Collider& other, ContactPhase phase, bool trigger,
                               const ContactEvent* event, bool flip, bool otherRegistered) {
    using Hearing = detail::ContactReceivers::Hearing;
    // Enter and Exit collect with no filter, whereas a stay asks just for receivers of its own
    // kind, because stays repeat every step.
    const Hearing hearing = phase != ContactPhase::Stay ? Hearing::All
                            : trigger                   ? Hearing::TriggerStay
                                                        : Hearing::CollisionStay;
    // The same collider often has many stays a step (the ground under a resting crowd): ask once.
    const uint64_t deafKey = self.tag_ * 2 + (trigger ? 1 : 0);
    if (phase == ContactPhase::Stay && deafToStays.contains(deafKey)) return;
    std::vector<Ref<Behaviour>> listeners;
    receivers.collect(self, listeners, hearing);
    if (listeners.empty()) {
        if (phase == ContactPhase::Stay) deafToStays.insert(deafKey);
        return;
    }
    // The tags are copied because unregistering a collider sets its tag_ to 0, and present() must
    // still look up the old ones after a callback has done that.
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
        // The callback about to run may add or enable a behaviour that wants stays, so the
        // remembered lack of listeners can't outlive it.
        deafToStays.clear();
        engine.guarded(b, name, [&] {
            if (trigger)
                callTrigger(*b, phase, other);
            else
                callCollision(*b, phase, collision);
        });
    }
}

// Sends one pair change to both sides, a first. Colliders are looked up by tag because an earlier
// callback in the same step may have unregistered either.
void PhysicsSystem::Impl::deliver(const detail::PairChange& change) {
    Collider* a = table.find(change.key.a);
    Collider* b = table.find(change.key.b);
    if (!a || !b) return;
    const bool trigger = change.key.trigger;
    // A negative event index means the change has no contact data, and collisionWith then leaves
    // the contacts empty.
    const ContactEvent* event = change.event >= 0 ? &world.contactEvents()[change.event] : nullptr;
    const bool enter = change.phase == ContactPhase::Enter;
    // An exit goes only to a side that heard the enter.
    if (change.phase != ContactPhase::Exit || change.announcedA) {
        // Must come before send: if a's Enter callback disables b, sendExits finds a already
        // announced and gives it the matching Exit. If it disables a instead, b was never
        // announced and hears nothing.
        if (enter) pairs.announce(change.key, true);
        send(*a, *b, change.phase, trigger, event, false, true);
    }
    // a's callback may have removed either collider, so both are looked up again before b is told.
    if (table.find(change.key.a) != a || table.find(change.key.b) != b) return;
    if (change.phase != ContactPhase::Exit || change.announcedB) {
        if (enter) pairs.announce(change.key, false);
        send(*b, *a, change.phase, trigger, event, true, true);
    }
}

void PhysicsSystem::Impl::deliverContacts() {
    changes.clear();
    deafToStays.clear();
    pairs.update(world.contactEvents(), table, changes);
    // Nothing adds to changes while they are delivered: a collider leaving meanwhile tells its partners at
    // once and its later entries find it gone.
    for (std::size_t i = 0; i < changes.size(); ++i) deliver(changes[i]);
}

// Tells the colliders still touching leaving that it is gone. The caller has already taken leaving
// out of the table, which is why send is told not to expect it there.
void PhysicsSystem::Impl::sendExits(Collider& leaving, uint64_t tag) {
    std::vector<detail::EndedPair> ended;
    // The pairs are taken out before any callback runs, so a callback that removes another
    // collider can't end the same pair twice.
    pairs.removeAll(tag, ended);
    for (const detail::EndedPair& e : ended) {
        Collider* other = table.find(e.other);
        if (other && e.otherAnnounced)
            send(*other, leaving, ContactPhase::Exit, e.trigger, nullptr, false, false);
    }
}

// Reports each collider touched by a controller's move to the behaviours collected for the
// controller's object. The listeners are gathered once and reused for all hits.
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
        // Unlike collisionWith, this names the touched collider's own object even when a rigidbody
        // above it carries the collider.
        hit.gameObject = &touched->gameObject();
        hit.transform = &touched->transform();
        hit.point = h.point;
        hit.normal = h.normal;
        hit.moveDirection = h.moveDirection;
        hit.moveLength = h.moveLength;
        for (const Ref<Behaviour>& listener : listeners) {
            Behaviour* b = listener.get();
            // Checked before each listener, since the one before may have removed the controller
            // or the touched collider. The break ends this hit; if the controller is gone, the
            // later hits stop here too.
            if (table.find(ccTag) != &cc || table.find(h.shapeTag) != touched) break;
            if (!b || !b->gameObject().activeInHierarchy()) continue;
            engine.guarded(b, "OnControllerColliderHit", [&] { b->OnControllerColliderHit(hit); });
        }
    }
}

// The transform is the rigidbody's when the collider has one, so a hit on a child collider leads
// to the moving object, while collider still names the shape that was hit.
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

}  // namespace engine
