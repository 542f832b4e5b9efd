/*
 * Carries a BodyRecord's settings over to its Bullet body and turns the engine's force modes into
 * Bullet forces and impulses. configure sets up everything, in an order that matters;
 * applyGravity, applyDamping and applyFactors can each refresh one part later. Linear pushes,
 * explosions included, end in addForceAtPosition, while torques go through addTorque.
 */
#include "platform/physics/detail/BodyMotion.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/BodyDesc.h"
#include "platform/physics/detail/ShapeFactory.h"

namespace engine::detail {

// A dynamic body needs its rootShape built first, as the inertia comes from it. Mass is set before
// gravity because Bullet stores gravity as a force, worked out from the mass the body has at that
// moment.
void BodyMotion::configure(BodyRecord& record, const btVector3& gravity, btScalar stepSeconds) {
    btRigidBody& body = *record.body;
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                  btCollisionObject::CF_NO_CONTACT_RESPONSE);
    if (record.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    if (record.isStatic()) flags |= btCollisionObject::CF_STATIC_OBJECT;
    if (record.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    body.setCollisionFlags(flags);

    if (record.isDynamic()) {
        body.setMassProps(record.mass,
                          ShapeFactory::inertia(*record.rootShape, !record.shapes.empty(), record.mass));
        // A parked vehicle must still answer its controls: its chassis stays awake.
        body.forceActivationState(record.vehicles > 0 ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    } else {
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        record.stepStartVelocity.setZero();
        // Kinematic bodies are moved every step by the caller; they must never fall asleep.
        body.forceActivationState(record.kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    }
    // setMassProps changes only the local inertia; this renews the world-space inverse that
    // torques work with.
    body.updateInertiaTensor();
    applyFactors(record);
    applyGravity(record, gravity);
    applyDamping(record, stepSeconds);
}

void BodyMotion::applyGravity(BodyRecord& record, const btVector3& gravity) {
    btRigidBody& body = *record.body;
    if (record.useGravity && record.isDynamic()) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(gravity);
        // A body that fell asleep while weightless would otherwise stay hanging once gravity is
        // turned on.
        body.activate();
    } else {
        // The flag keeps the world from giving the body its own gravity when it is added; the zero
        // removes the pull already stored.
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
}

// Solves (1 - d)^dt = 1 / (1 + drag * dt) for d; stepSeconds must be above 0. With drag 2 and a
// step of 0.5 s, d = 1 - 2^-2 = 0.75, and Bullet's 0.25^0.5 halves the speed, just as dividing by
// 1 + 2 * 0.5 does. A new step length needs applyDamping again.
btScalar BodyMotion::damping(btScalar drag, btScalar stepSeconds) {
    if (!(drag > 0)) return 0;
    return 1 - std::pow(1 + drag * stepSeconds, -1 / stepSeconds);
}

void BodyMotion::applyDamping(BodyRecord& record, btScalar stepSeconds) {
    record.body->setDamping(damping(record.drag, stepSeconds), damping(record.angularDrag, stepSeconds));
}

void BodyMotion::applyFactors(BodyRecord& record) {
    const uint8_t c = record.constraints;
    const auto free = [c](uint8_t bit) { return (c & bit) ? btScalar(0) : btScalar(1); };
    record.body->setLinearFactor(
        btVector3(free(kFreezePositionX), free(kFreezePositionY), free(kFreezePositionZ)));
    record.body->setAngularFactor(
        btVector3(free(kFreezeRotationX), free(kFreezeRotationY), free(kFreezeRotationZ)));
    // Bullet only stops forces on a frozen axis: the speed already along it would carry on.
    record.body->setLinearVelocity(record.body->getLinearVelocity() * record.body->getLinearFactor());
    record.body->setAngularVelocity(record.body->getAngularVelocity() * record.body->getAngularFactor());
}

void BodyMotion::addForce(BodyRecord& record, const btVector3& force, ForceMode mode) {
    addForceAtPosition(record, force, record.body->getCenterOfMassPosition(), mode);
}

void BodyMotion::addForceAtPosition(BodyRecord& record, const btVector3& force, const btVector3& point,
                                    ForceMode mode) {
    btRigidBody& body = *record.body;
    const btVector3 arm = point - body.getCenterOfMassPosition();
    switch (mode) {
        case ForceMode::Force:
            body.applyForce(force, arm);
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass, so multiplying first cancels it: 3 m/s² on 2 kg becomes
            // 6 N.
            body.applyForce(force * record.mass, arm);
            break;
        case ForceMode::Impulse:
            body.applyImpulse(force, arm);
            break;
        case ForceMode::VelocityChange:
            body.applyImpulse(force * record.mass, arm);
            break;
    }
}

void BodyMotion::addTorque(BodyRecord& record, const btVector3& torque, ForceMode mode) {
    btRigidBody& body = *record.body;
    // Acceleration and velocity change ignore inertia: turn them into the torque that gives them.
    const auto throughInertia = [&body](const btVector3& v) {
        // Bullet multiplies torque by the inverse tensor, so the tensor itself gives the torque
        // for v. This needs a dynamic body: at mass 0 the inverse is all zero and cannot be
        // inverted.
        return body.getInvInertiaTensorWorld().inverse() * v;
    };
    switch (mode) {
        case ForceMode::Force:
            body.applyTorque(torque);
            break;
        case ForceMode::Acceleration:
            body.applyTorque(throughInertia(torque));
            break;
        case ForceMode::Impulse:
            body.applyTorqueImpulse(torque);
            break;
        case ForceMode::VelocityChange:
            // Set directly, so inertia plays no part. setAngularVelocity does not apply the
            // factor, so it is applied here to keep frozen axes from gaining spin.
            body.setAngularVelocity(body.getAngularVelocity() + torque * body.getAngularFactor());
            break;
    }
}

void BodyMotion::addExplosionForce(BodyRecord& record, btScalar force, const btVector3& centre,
                                   btScalar radius, btScalar upwardsModifier, ForceMode mode) {
    btRigidBody& body = *record.body;
    btVector3 low, high;
    body.getAabb(low, high);
    // The point of the bounds nearest to centre, or centre itself when it lies inside, which makes
    // the distance 0 and the push full.
    const btVector3 nearest(std::clamp(centre.x(), low.x(), high.x()),
                            std::clamp(centre.y(), low.y(), high.y()),
                            std::clamp(centre.z(), low.z(), high.z()));
    const btScalar distance = (nearest - centre).length();
    if (radius > 0 && distance >= radius) return;
    // At distance 2 with radius 8, 1 - 2 / 8 leaves 0.75 of the force.
    const btScalar falloff = radius > 0 ? 1 - distance / radius : 1;
    // Pushing from below the real centre tips the push upwards.
    btVector3 away = body.getCenterOfMassPosition() - (centre - btVector3(0, upwardsModifier, 0));
    // With almost no distance between the two points there is no direction to normalize, so the
    // push goes straight up.
    away = away.length2() > 1e-12f ? away.normalized() : btVector3(0, 1, 0);
    addForce(record, away * (force * falloff), mode);
}

}  // namespace engine::detail
