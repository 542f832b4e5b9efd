/*
 * Gives game code a handle on one simulated body: settings live in fields here, while the
 * simulated motion belongs to the PhysicsWorld body named by body_. OnEnable registers the
 * component with the PhysicsSystem and OnDisable takes it out. In between, calls go through
 * liveBody(), which syncs with the system before handing out the id. With a null id, settings and
 * velocities are kept in fields, pose calls fall back to the transform, and forces, moves and
 * sleep calls do nothing.
 */
#include "platform/physics/Rigidbody.h"
#include "platform/core/Describe.h"

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {

bool finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Default stream formatting keeps messages short and small values visible: 0.05f gives 0.05 and
// 1e-9f gives 1e-09, where std::to_string would give 0.050000 and 0.000000.
std::string text(float value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Content may hold any finite number: a bad one is reported once and replaced, so the body still works.
void sanitize(const Rigidbody& rb, const char* setting, float& value, bool valid, float fallback) {
    if (valid) return;
    // Logged before the overwrite below, since the message quotes the rejected value.
    Debug::LogError("Rigidbody on '" + rb.objectPath() + "': " + setting + " " + text(value) +
                    " is not allowed; using " + text(fallback));
    // The reference leads to the component's own field, so the replacement lasts and the next
    // enable finds a valid value.
    value = fallback;
}

}  // namespace

Rigidbody::~Rigidbody() {
    // OnDisable normally unregisters; this only guards against a rigidbody freed without it.
    if (system_) system_->forgetRigidbody(*this);
}

// The member pointers bypass the setters and their checks, which is why OnEnable tests mass and
// both drags again.
void Rigidbody::describe(Describe<Rigidbody>& d) {
    d.field("mass", &Rigidbody::mass_);
    d.field("drag", &Rigidbody::drag_);
    d.field("angularDrag", &Rigidbody::angularDrag_);
    d.field("useGravity", &Rigidbody::useGravity_);
    d.field("isKinematic", &Rigidbody::isKinematic_);
    d.field("constraints", &Rigidbody::constraints_);
}

// Counterpart of sanitize() for values passed in by code: it throws instead of substituting.
// Setters call it before assigning, so a refused value leaves the old one in place.
void Rigidbody::require(bool valid, const char* setting, float value) const {
    if (!valid)
        throw std::invalid_argument(std::string("Rigidbody.") + setting + " " + text(value) +
                                    " is not allowed on '" + objectPath() + "'");
}

void Rigidbody::requireFinite(Vector3 value, const char* what) const {
    if (!finite(value))
        throw std::invalid_argument(std::string("Rigidbody.") + what + " must be finite on '" + objectPath() +
                                    "'");
}

BodyId Rigidbody::liveBody() const {
    if (!system_) return {};
    // Must run before body_ is read, so that the id returned is the one valid after the sync. The
    // const_cast lets const getters sync too.
    system_->syncRigidbody(const_cast<Rigidbody&>(*this));
    return body_;
}

// Settings.

void Rigidbody::SetMass(float kilograms) {
    // Infinity would pass the > 0 test alone, hence isfinite. Zero is refused here, though both
    // drags accept it.
    require(std::isfinite(kilograms) && kilograms > 0, "mass", kilograms);
    // Stored before liveBody() runs, so the sync already sees the new mass and the value is kept
    // even when there is no body.
    mass_ = kilograms;
    if (BodyId b = liveBody(); !b.isNull()) system_->world().setMass(b, mass_);
}

void Rigidbody::SetDrag(float perSecond) {
    require(std::isfinite(perSecond) && perSecond >= 0, "drag", perSecond);
    drag_ = perSecond;
    if (BodyId b = liveBody(); !b.isNull()) system_->world().setDrag(b, drag_);
}

void Rigidbody::SetAngularDrag(float perSecond) {
    require(std::isfinite(perSecond) && perSecond >= 0, "angularDrag", perSecond);
    angularDrag_ = perSecond;
    if (BodyId b = liveBody(); !b.isNull()) system_->world().setAngularDrag(b, angularDrag_);
}

void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    if (BodyId b = liveBody(); !b.isNull()) system_->world().setUseGravity(b, use);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    isKinematic_ = kinematic;
    if (BodyId b = liveBody(); !b.isNull()) system_->world().setKinematic(b, kinematic);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    if (BodyId b = liveBody(); !b.isNull())
        system_->world().setConstraints(b, static_cast<uint8_t>(constraints));
}

// Velocity.

Vector3 Rigidbody::velocity() const {
    const BodyId b = liveBody();
    if (b.isNull()) return storedVelocity_;
    return system_->world().linearVelocity(b).value_or(Vector3::zero());
}

void Rigidbody::SetVelocity(Vector3 velocity) {
    requireFinite(velocity, "velocity");
    // The velocity goes to one place only: the stored field without a body, the world with one. A
    // live body's velocity is not mirrored into storedVelocity_ here.
    const BodyId b = liveBody();
    if (b.isNull())
        storedVelocity_ = velocity;
    else
        system_->world().setLinearVelocity(b, velocity);
}

Vector3 Rigidbody::angularVelocity() const {
    const BodyId b = liveBody();
    if (b.isNull()) return storedAngularVelocity_;
    return system_->world().angularVelocity(b).value_or(Vector3::zero());
}

void Rigidbody::SetAngularVelocity(Vector3 velocity) {
    requireFinite(velocity, "angularVelocity");
    const BodyId b = liveBody();
    if (b.isNull())
        storedAngularVelocity_ = velocity;
    else
        system_->world().setAngularVelocity(b, velocity);
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    const BodyId b = liveBody();
    // Stored velocities are not used here: without a body the result is zero even after
    // SetVelocity.
    if (b.isNull()) return Vector3::zero();
    return system_->world().pointVelocity(b, worldPoint).value_or(Vector3::zero());
}

// Pose.

Vector3 Rigidbody::position() const {
    const BodyId b = liveBody();
    if (b.isNull()) return transform().position();
    return system_->world().position(b).value_or(transform().position());
}

Quaternion Rigidbody::rotation() const {
    const BodyId b = liveBody();
    if (b.isNull()) return transform().rotation();
    return system_->world().rotation(b).value_or(transform().rotation());
}

void Rigidbody::SetPosition(Vector3 position) {
    requireFinite(position, "position");
    // The transform is written first, so the call also works without a body and the sync inside
    // liveBody() meets the new position.
    transform().SetPosition(position);
    if (BodyId b = liveBody(); !b.isNull()) {
        system_->world().setPosition(b, position);
        afterTeleport();
    }
}

void Rigidbody::SetRotation(Quaternion rotation) {
    transform().SetRotation(rotation);
    if (BodyId b = liveBody(); !b.isNull()) {
        // Reads the rotation back from the transform, so the body gets the value the transform
        // holds rather than the raw argument.
        system_->world().setRotation(b, transform().rotation());
        afterTeleport();
    }
}

// Needs a non-null system_ and a current body_, which both callers ensure through liveBody(). It
// must follow the transform and world writes, because it records their results.
void Rigidbody::afterTeleport() {
    PhysicsWorld& world = system_->world();
    writtenPosition_ = world.position(body_).value_or(writtenPosition_);
    writtenRotation_ = world.rotation(body_).value_or(writtenRotation_);
    // Taken after the caller's transform write, so the stamp covers that write.
    syncedStamp_ = transform().poseStamp();
    // A teleport cancels earlier moves: after MovePosition to x = 5 and SetPosition to x = 10, no
    // target at 5 is left pending. Both targets go, even if only one part of the pose was set.
    pendingPosition_.reset();
    pendingRotation_.reset();
    movedByCall_ = false;
    // The trigger body is a separate body in the world, so it has to be placed at the same pose
    // explicitly.
    if (!triggerBody_.isNull()) world.setPose(triggerBody_, writtenPosition_, writtenRotation_);
}

void Rigidbody::MovePosition(Vector3 position) {
    requireFinite(position, "MovePosition target");
    const BodyId b = liveBody();
    if (b.isNull()) return;
    // The transform is left alone here, as the body only reaches the target during the next step.
    system_->world().movePosition(b, position);
    pendingPosition_ = position;
    movedByCall_ = true;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    const BodyId b = liveBody();
    if (b.isNull()) return;
    // Called before the fields change: the world throws on non-finite numbers, and then no pending
    // target is recorded.
    system_->world().moveRotation(b, rotation);
    pendingRotation_ = rotation.normalized();
    movedByCall_ = true;
}

// Forces.

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    // Nothing is queued: a force given while there is no body is lost. The world's false for a
    // non-dynamic body is dropped as well.
    if (BodyId b = liveBody(); !b.isNull()) system_->world().addForce(b, force, mode);
}

void Rigidbody::AddRelativeForce(Vector3 localForce, ForceMode mode) {
    if (BodyId b = liveBody(); !b.isNull()) system_->world().addRelativeForce(b, localForce, mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (BodyId b = liveBody(); !b.isNull()) system_->world().addTorque(b, torque, mode);
}

void Rigidbody::AddRelativeTorque(Vector3 localTorque, ForceMode mode) {
    if (BodyId b = liveBody(); !b.isNull()) system_->world().addRelativeTorque(b, localTorque, mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPosition, ForceMode mode) {
    if (BodyId b = liveBody(); !b.isNull())
        system_->world().addForceAtPosition(b, force, worldPosition, mode);
}

void Rigidbody::AddExplosionForce(float force, Vector3 centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
    // For example, force 100 with radius 10 pushes a body whose bounds are 4 metres from the
    // centre with 100 * (1 - 4 / 10) = 60.
    if (BodyId b = liveBody(); !b.isNull())
        system_->world().addExplosionForce(b, force, centre, radius, upwardsModifier, mode);
}

// Sleep.

void Rigidbody::Sleep() {
    if (BodyId b = liveBody(); !b.isNull()) system_->world().sleep(b);
}

void Rigidbody::WakeUp() {
    if (BodyId b = liveBody(); !b.isNull()) system_->world().wakeUp(b);
}

bool Rigidbody::IsSleeping() const {
    const BodyId b = liveBody();
    // No body counts as awake. The null test comes first because system_ may be null in that case.
    return !b.isNull() && system_->world().isSleeping(b).value_or(false);
}

// Lifecycle.

void Rigidbody::OnEnable() {
    // The checks precede addRigidbody so that registration sees only usable values. A mass of -2
    // or 0 becomes 1, while a drag of 0 is valid and stays.
    sanitize(*this, "mass", mass_, std::isfinite(mass_) && mass_ > 0, 1.0f);
    sanitize(*this, "drag", drag_, std::isfinite(drag_) && drag_ >= 0, 0.0f);
    sanitize(*this, "angularDrag", angularDrag_, std::isfinite(angularDrag_) && angularDrag_ >= 0, 0.05f);
    Engine::current().system<PhysicsSystem>().addRigidbody(*this);
}

void Rigidbody::OnDisable() {
    if (system_) system_->removeRigidbody(*this);
}

}  // namespace engine
