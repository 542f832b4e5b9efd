// Transforms into bodies before a step, bodies back into transforms after it.
#include "platform/physics/detail/PhysicsSystemImpl.h"

#include <cmath>

#include "platform/physics/detail/ColliderPlacement.h"

namespace engine {

using detail::ColliderPlacement;

namespace {

bool sameRotation(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

bool sameSettings(const CharacterSettings& a, const CharacterSettings& b) {
    return a.radius == b.radius && a.height == b.height && a.stepOffset == b.stepOffset &&
           a.slopeLimitDegrees == b.slopeLimitDegrees && a.skinWidth == b.skinWidth;
}

}  // namespace

void PhysicsSystem::Impl::checkAttached(Rigidbody& rb, Collider& c) {
    c.syncedStamp_ = c.transform().poseStamp();
    // The watcher notes a reparented collider like a moved one: it may belong to another rigidbody now.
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

void PhysicsSystem::Impl::takeChanged(std::vector<Transform*>& out) {
    out.clear();
    for (const Ref<Transform>& ref : changed) {
        Transform* t = ref.get();
        if (!t) continue;
        t->WatchHandled();
        out.push_back(t);
    }
    changed.clear();
}

// Only transforms the watcher noted: a moved object, one under a moved or reparented ancestor, one given a
// new layer or one that gained or lost a component (which may be one hearing its contacts). Each is looked
// at as a full pass would, so one noted for nothing simply finds itself in step.
void PhysicsSystem::Impl::syncTransforms() {
    flush();
    std::vector<Transform*> noted;
    takeChanged(noted);
    std::vector<Collider*> colliders;
    for (Transform* t : noted) {
        colliders = t->gameObject().GetComponents<Collider>();
        for (Collider* c : colliders) {
            if (mine(*c) && c->attached_ && t->poseStamp() != c->syncedStamp_)
                checkAttached(*c->attached_, *c);
        }
    }
    flush();
    for (Transform* t : noted) {
        const GameObject& object = t->gameObject();
        if (Rigidbody* rb = object.GetComponent<Rigidbody>(); rb && mine(*rb)) {
            push(*rb);
            updateHearing(*rb);
        }
        colliders = object.GetComponents<Collider>();
        for (Collider* c : colliders) {
            if (!mine(*c) || c->body_.isNull()) continue;
            if (c->attached_) {
                updateHearing(*c->attached_);
                continue;
            }
            if (c->controller_)
                push(static_cast<CharacterController&>(*c));
            else
                push(*c);
            updateHearing(*c);
        }
    }
    flush();
}

void PhysicsSystem::Impl::placeTriggerBodies() {
    for (Rigidbody* rb : triggerCarriers) {
        if (rb->triggerBody_.isNull() || rb->body_.isNull()) continue;
        const Vector3 position = rb->pendingPosition_.value_or(*world.position(rb->body_));
        const Quaternion rotation = rb->pendingRotation_.value_or(*world.rotation(rb->body_));
        world.setPose(rb->triggerBody_, position, rotation);
    }
}

void PhysicsSystem::Impl::writeBack(Rigidbody& rb) {
    const Vector3 position = *world.position(rb.body_);
    const Quaternion rotation = *world.rotation(rb.body_);
    Transform& t = rb.transform();
    writing = &t;
    if (position != rb.writtenPosition_ || !sameRotation(rotation, rb.writtenRotation_)) {
        rb.writtenPosition_ = position;
        rb.writtenRotation_ = rotation;
        t.SetPositionAndRotation(position, rotation);
        if (!rb.triggerBody_.isNull()) world.setPose(rb.triggerBody_, position, rotation);
    } else if (t.poseStamp() == rb.syncedStamp_) {
        writing = nullptr;
        return;
    } else {
        // Moved by a rigidbody above it that was written after it.
        t.SetPositionAndRotation(position, rotation);
    }
    writing = nullptr;
    rb.syncedStamp_ = t.poseStamp();
    for (Collider* c : rb.colliders_) c->syncedStamp_ = c->transform().poseStamp();
}

// Only the bodies the step may have moved: resting ones are where their transforms say.
void PhysicsSystem::Impl::writeBack() {
    const std::size_t before = changed.size();
    for (BodyId body : world.movedBodies()) {
        Rigidbody* rb = ownerOf(body);
        if (!rb) continue;
        const bool moved = !rb->isKinematic_ || rb->movedByCall_;
        rb->movedByCall_ = false;
        rb->pendingPosition_.reset();
        rb->pendingRotation_.reset();
        if (moved) writeBack(*rb);
    }
    // A rigidbody below another one was moved again by its parent's write: put it back. The watcher noted it.
    for (std::size_t i = before; i < changed.size(); ++i) {
        Transform* t = changed[i].get();
        if (!t) continue;
        Rigidbody* rb = t->gameObject().GetComponent<Rigidbody>();
        if (!rb || !mine(*rb) || rb->body_.isNull() || t->poseStamp() == rb->syncedStamp_) continue;
        if (!rb->isKinematic_) writeBack(*rb);
    }
}

}  // namespace engine
