#pragma once

#include <stdexcept>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/ColliderTable.h"
#include "platform/physics/detail/ContactPairs.h"
#include "platform/physics/detail/ContactReceivers.h"
#include "platform/physics/detail/IgnoredPairs.h"

namespace engine {

// The physics system's state and work, in three parts with a file each: membership (which bodies
// the components make), transforms and bodies kept in step both ways, and the callbacks that
// contacts turn into.
struct PhysicsSystem::Impl {
    Impl(PhysicsSystem& owner, Engine& e) : self(owner), engine(e) {}

    // Notes the watched transforms (of registered colliders, rigidbodies and controllers) that moved or
    // changed layer, so a step visits only those. A pose the system writes itself is in step already.
    struct Watcher final : TransformWatcher {
        explicit Watcher(Impl& s) : system(s) {}
        bool transformChanged(Transform& t) override {
            if (&t == system.writing) return false;
            system.changed.emplace_back(&t);
            return true;
        }
        Impl& system;
    };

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
    Watcher watcher{*this};
    std::vector<Ref<Transform>> changed;      // noted by the watcher since it last went through them
    const Transform* writing = nullptr;       // written back from its body right now
    std::vector<Rigidbody*> bodyOwners;       // by body slot: the rigidbody whose solid body it is
    std::vector<Rigidbody*> triggerCarriers;  // rigidbodies with a trigger body, in the order they got it
    // Colliders found with no one hearing their stays (tag * 2 + trigger) during one delivery. Only a
    // callback can change who listens, so the first callback that runs forgets them all.
    std::unordered_set<uint64_t> deafToStays;

    static int layerOf(const GameObject& object) { return object.layer; }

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
    // The world reports the contacts of a body only while something hears them.
    void updateHearing(Collider& c);
    void updateHearing(Rigidbody& rb);
    void compact();
    void flush();

    // Keeping bodies and transforms in step.
    void checkAttached(Rigidbody& rb, Collider& c);
    void syncLayer(Rigidbody& rb);
    void push(Rigidbody& rb);
    void push(Collider& c);
    void push(CharacterController& cc);
    void syncTransforms();
    void takeChanged(std::vector<Transform*>& out);
    Rigidbody* ownerOf(BodyId body) const {
        Rigidbody* rb = body.index < bodyOwners.size() ? bodyOwners[body.index] : nullptr;
        return rb && rb->body_ == body ? rb : nullptr;
    }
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

}  // namespace engine
