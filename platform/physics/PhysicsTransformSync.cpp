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

}  // namespace engine
