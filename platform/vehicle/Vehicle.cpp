/*
 * Drives a four-wheeled car by turning steering and race into a steer angle and forces for a
 * vehicle in the physics world. Enabling registers with VehicleSystem; the physics vehicle itself
 * is made in fixedStep, once the Rigidbody has a body, and made again if that body changes. Each
 * fixed step then applies changed tuning and sends fresh controls. placeWheels copies the
 * simulated wheel poses back to the wheel objects, using rest rotations captured before the car
 * first moved them.
 */
#include "platform/vehicle/Vehicle.h"
#include "platform/core/Describe.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleSystem.h"

namespace engine {

namespace {

constexpr float kKmh = 1.0f / 3.6f;  // km/h to m/s
// Below this speed the car counts as stopped: race the other way drives instead of braking, and no race
// holds it still.
constexpr float kStoppedSpeed = 0.5f;  // m/s
// Drive fades out over the last stretch below top speed, so the speed settles there instead of hunting.
constexpr float kGovernorBand = 1.0f;  // m/s
// Below this speed the steering needs no limit.
constexpr float kSteerLimitSpeed = 1.0f;  // m/s

float clampInput(float value, float low, float high) {
    // NaN and infinities become 0 rather than a limit, so a broken input lets go of the control.
    // std::clamp alone would pass NaN through to the forces.
    return std::isfinite(value) ? std::clamp(value, low, high) : 0.0f;
}

float nonNegative(float value) { return std::isfinite(value) ? std::max(value, 0.0f) : 0.0f; }

}  // namespace

Vehicle::~Vehicle() {
    // OnDisable normally leaves; this only guards against a vehicle freed without it.
    if (system_) system_->remove(*this);
}

void Vehicle::describe(Describe<Vehicle>& d) {
    d.field("steering", &Vehicle::steering)
        .field("race", &Vehicle::race)
        .field("topSpeed", &Vehicle::topSpeed)
        .field("reverseTopSpeed", &Vehicle::reverseTopSpeed)
        .field("engineAcceleration", &Vehicle::engineAcceleration)
        .field("brakeDeceleration", &Vehicle::brakeDeceleration)
        .field("coastDeceleration", &Vehicle::coastDeceleration)
        .field("maxSteerAngle", &Vehicle::maxSteerAngle)
        .field("maxCorneringAcceleration", &Vehicle::maxCorneringAcceleration)
        .field("wheelRadius", &Vehicle::wheelRadius)
        .field("suspensionRestLength", &Vehicle::suspensionRestLength)
        .field("suspensionStiffness", &Vehicle::suspensionStiffness)
        .field("suspensionCompression", &Vehicle::suspensionCompression)
        .field("suspensionRelaxation", &Vehicle::suspensionRelaxation)
        .field("frictionSlip", &Vehicle::frictionSlip)
        .field("rollInfluence", &Vehicle::rollInfluence)
        .field("chassisHalfExtents", &Vehicle::chassisHalfExtents)
        .field("frontLeftWheel", &Vehicle::frontLeftWheel)
        .field("frontRightWheel", &Vehicle::frontRightWheel)
        .field("rearLeftWheel", &Vehicle::rearLeftWheel)
        .field("rearRightWheel", &Vehicle::rearRightWheel);
}

void Vehicle::OnEnable() { Engine::current().system<VehicleSystem>().add(*this); }

void Vehicle::OnDisable() {
    if (system_) system_->remove(*this);
    // Clearing the handles here makes the first fixedStep after enabling again build a new
    // vehicle.
    if (!vehicle_.isNull()) drop(Engine::current().system<PhysicsSystem>().world());
}

float Vehicle::forwardSpeed() const {
    const Rigidbody* rb = rigidbody_.get();
    if (!rb || vehicle_.isNull()) return 0.0f;
    // Signed: negative when rolling backwards. Sideways sliding adds nothing, as just the part
    // along the chassis' forward axis counts.
    return Vector3::Dot(rb->velocity(), rb->rotation() * Vector3::forward());
}

int Vehicle::groundedWheels() const {
    if (vehicle_.isNull()) return 0;
    const PhysicsWorld& world = Engine::current().system<PhysicsSystem>().world();
    int grounded = 0;
    for (int i = 0; i < kWheels; ++i) {
        const auto state = world.wheelState(vehicle_, static_cast<std::size_t>(i));
        // A wheel without a state counts as off the ground.
        grounded += state && state->grounded;
    }
    return grounded;
}

const Ref<Transform>& Vehicle::wheelObject(int wheel) const {
    // Front left, front right, rear left, rear right: the arrays in captureWheels and the
    // front-wheel test in build rely on this order.
    switch (wheel) {
        case 0:
            return frontLeftWheel;
        case 1:
            return frontRightWheel;
        case 2:
            return rearLeftWheel;
        default:
            return rearRightWheel;
    }
}

void Vehicle::report(const std::string& what) {
    Debug::LogError("Vehicle on '" + objectPath() + "': " + what);
}

Rigidbody* Vehicle::chassis() {
    if (Rigidbody* rb = rigidbody_.get()) return rb;
    Rigidbody* rb = gameObject().GetComponent<Rigidbody>();
    if (!rb) {
        // Reported once, though the lookup is repeated on each step, so a Rigidbody added later is
        // picked up.
        if (!missingRigidbodyReported_) report("needs a Rigidbody on its object to drive");
        missingRigidbodyReported_ = true;
        return nullptr;
    }
    rigidbody_ = Ref<Rigidbody>(rb);
    return rb;
}

VehicleTuning Vehicle::tuning() const {
    VehicleTuning t;
    t.wheelRadius = wheelRadius;
    t.suspensionRestLength = suspensionRestLength;
    t.suspensionStiffness = suspensionStiffness;
    t.suspensionCompression = suspensionCompression;
    t.suspensionRelaxation = suspensionRelaxation;
    t.frictionSlip = frictionSlip;
    t.rollInfluence = rollInfluence;
    return t;
}

void Vehicle::fixedStep(PhysicsSystem& physics) {
    Rigidbody* rb = chassis();
    if (!rb) return;
    PhysicsWorld& world = physics.world();
    const BodyId body = physics.bodyOf(*rb);
    if (body.isNull()) {
        // The rigidbody is out of the world, and its vehicle went with its body.
        vehicle_ = {};
        chassis_ = {};
        return;
    }
    // A new body or a vehicle the world no longer knows calls for a rebuild. When that fails there
    // is nothing to drive, so the step ends.
    if ((body != chassis_ || !world.isValid(vehicle_)) && !build(world, body)) return;
    const VehicleTuning wanted = tuning();
    // A refused tuning is remembered and not tried again until a field changes, so the error is
    // logged once instead of on each step. Meanwhile the car keeps driving on the last tuning that
    // was accepted.
    if (wanted != applied_ && !(rejected_ && wanted == *rejected_)) {
        try {
            world.setVehicleTuning(vehicle_, wanted);
            applied_ = wanted;
            rejected_.reset();
        } catch (const std::invalid_argument& e) {
            report(e.what());
            rejected_ = wanted;
        }
    }
    drive(world, body);
}

bool Vehicle::build(PhysicsWorld& world, BodyId body) {
    const VehicleTuning wanted = tuning();
    if (rejected_ && wanted == *rejected_) return false;
    // A rebuild reuses the first capture, because by then the wheel objects carry steering, spin
    // and suspension travel.
    if (!captured_) captureWheels();
    VehicleDesc desc;
    desc.chassis = body;
    desc.tuning = wanted;
    // Indices 0 and 1 are the front wheels.
    for (int i = 0; i < kWheels; ++i) desc.wheels.push_back(WheelDesc{connections_[i], i < 2, true});
    try {
        vehicle_ = world.createVehicle(desc);
    } catch (const std::invalid_argument& e) {
        report(e.what());
        rejected_ = wanted;
        vehicle_ = {};
        return false;
    }
    chassis_ = body;
    applied_ = wanted;
    rejected_.reset();
    return !vehicle_.isNull();
}

// The wheel objects are read once, before the car first moves them: after that their pose is the car's.
void Vehicle::captureWheels() {
    captured_ = true;
    const Transform& t = transform();
    const Vector3 origin = t.position();
    const Quaternion toChassis = Quaternion::Inverse(t.rotation());
    const Vector3 h = chassisHalfExtents;
    // Without a wheel object, the wheel is attached at the matching bottom corner of the chassis
    // box.
    const std::array<Vector3, kWheels> corners{Vector3{-h.x, -h.y, h.z}, Vector3{h.x, -h.y, h.z},
                                               Vector3{-h.x, -h.y, -h.z}, Vector3{h.x, -h.y, -h.z}};
    for (int i = 0; i < kWheels; ++i) {
        if (const Transform* wheel = wheelObject(i).get()) {
            // Position relative to the chassis, with its rotation undone but its scale left in, so
            // the offsets are in world units.
            connections_[i] = toChassis * (wheel->position() - origin);
            restRotations_[i] = toChassis * wheel->rotation();
        } else {
            connections_[i] = corners[i];
            restRotations_[i] = Quaternion::identity();
        }
    }
    // Mean front z minus mean rear z: fronts at 1.3 and rears at -1.2 give 0.5 * (2.6 + 2.4) =
    // 2.5.
    wheelbase_ = 0.5f * (connections_[0].z + connections_[1].z - connections_[2].z - connections_[3].z);
}

void Vehicle::drive(PhysicsWorld& world, BodyId body) {
    const Vector3 velocity = world.linearVelocity(body).value_or(Vector3::zero());
    const Quaternion rotation = world.rotation(body).value_or(Quaternion::identity());
    // If the world gives no mass, the forces below come out as zero.
    const float mass = world.mass(body).value_or(0.0f);
    const float speed = Vector3::Dot(velocity, rotation * Vector3::forward());

    // Steering: the full angle when slow; at speed, the angle whose turn pulls maxCorneringAcceleration.
    float limit = nonNegative(maxSteerAngle) * Mathf::Deg2Rad;
    const float cornering = nonNegative(maxCorneringAcceleration);
    // Turning at angle a pulls speed² * tan(a) / wheelbase sideways, solved here for a. With a
    // wheelbase of 2.5 m, 8 m/s² allowed and 20 m/s, that is atan(20 / 400), about 2.9 degrees.
    // The speed test also keeps the division away from zero.
    if (std::abs(speed) > kSteerLimitSpeed && wheelbase_ > 0.0f)
        limit = std::min(limit, std::atan(wheelbase_ * cornering / (speed * speed)));
    const float steerAngle = clampInput(steering, -1.0f, 1.0f) * limit;
    steerAngleDegrees_ = steerAngle * Mathf::Rad2Deg;

    const float forward = clampInput(race, 0.0f, 1.0f);
    const float backward = clampInput(-race, 0.0f, 1.0f);
    const float top = nonNegative(topSpeed) * kKmh;
    const float reverseTop = nonNegative(reverseTopSpeed) * kKmh;
    const float engine = nonNegative(engineAcceleration);
    const float brakes = nonNegative(brakeDeceleration);
    const float coast = nonNegative(coastDeceleration);
    // Gives the share of drive left near top speed: 0.4 m/s below it leaves 40 percent, and 1 m/s
    // or more leaves all of it.
    const auto governed = [](float headroom) { return std::clamp(headroom / kGovernorBand, 0.0f, 1.0f); };
    float push = 0.0f;   // m/s^2 along the chassis' forward axis
    float brake = 0.0f;  // m/s^2 against the rolling
    bool hold = false;
    if (forward > 0.0f) {
        // Racing against the motion brakes first: full race at -3 m/s brakes, while at -0.4 m/s it
        // already drives forward. Above top speed the car just coasts down, so lowering topSpeed
        // on the move does not brake hard.
        if (speed < -kStoppedSpeed)
            brake = brakes * forward;
        else if (speed < top)
            push = engine * forward * governed(top - speed);
        else
            brake = coast;
    } else if (backward > 0.0f) {
        if (speed > kStoppedSpeed)
            brake = brakes * backward;
        else if (-speed < reverseTop)
            push = -engine * backward * governed(reverseTop + speed);
        else
            brake = coast;
    } else if (std::abs(speed) < kStoppedSpeed) {
        // With no race and almost no speed, full brakes and hold keep the car from creeping, for
        // example on a slope.
        brake = brakes;
        hold = true;
    } else {
        brake = coast;
    }
    VehicleControls controls;
    controls.steerAngle = steerAngle;
    // The settings are accelerations, so multiplying by mass makes a heavy car and a light one
    // respond alike.
    controls.driveForce = push * mass;
    controls.brakeForce = brake * mass;
    controls.hold = hold;
    world.setVehicleControls(vehicle_, controls);
}

void Vehicle::drop(PhysicsWorld& world) {
    world.removeVehicle(vehicle_);
    vehicle_ = {};
    chassis_ = {};
}

void Vehicle::placeWheels(const PhysicsWorld& world) {
    if (vehicle_.isNull()) return;
    Transform& chassis = transform();
    // Wheels hung straight under an unscaled chassis take their chassis-space pose as it is; others go
    // through the world.
    const bool unscaled = chassis.lossyScale() == Vector3::one();
    for (int i = 0; i < kWheels; ++i) {
        Transform* wheel = wheelObject(i).get();
        if (!wheel) continue;
        const auto state = world.wheelState(vehicle_, static_cast<std::size_t>(i));
        if (!state) return;
        // The rest rotation applies first, so a wheel model mounted at an angle keeps it under the
        // simulated steering and spin.
        const Quaternion turned = state->localRotation * restRotations_[i];
        // Physics poses are unscaled. A scaled chassis would stretch a local position, and another
        // parent would read it in its own space, so those cases set the world pose.
        if (unscaled && wheel->parent() == &chassis) {
            wheel->SetLocalPosition(state->localPosition);
            wheel->SetLocalRotation(turned);
        } else {
            const Quaternion rotation = chassis.rotation();
            wheel->SetPositionAndRotation(chassis.position() + rotation * state->localPosition,
                                          rotation * turned);
        }
    }
}

}  // namespace engine
