#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/BodyId.h"
#include "platform/physics/VehicleDesc.h"
#include "platform/physics/VehicleId.h"

namespace engine {

class PhysicsSystem;
class PhysicsWorld;
class Rigidbody;
class VehicleSystem;

// A car on four raycast wheels with suspension and tyre friction. Its object's Rigidbody is the chassis and
// its colliders the body; the chassis is y up, z forward, x right, with its centre of mass at the object's
// origin, so put the box collider above the origin: a low centre of mass keeps the car on its wheels.
//
// Every physics step it reads steering and race. Race forward drives up to topSpeed (over it, engine braking
// brings the car back down); race backwards while rolling forward brakes, then drives backwards up to
// reverseTopSpeed, and forward while rolling backwards brakes likewise. No race lets engine braking roll the
// car to a stop, after which it holds still, on a slope too. The steering angle shrinks with speed so that no
// turn asks more sideways acceleration than maxCorneringAcceleration. The drive, brake and engine-brake
// settings are accelerations, multiplied by the chassis' mass each step, so the car keeps its feel when its
// mass changes at run time.
//
// The wheel objects, where given, are posed every frame so they turn and roll; they should carry no
// colliders. Where one is given, its place relative to the chassis when the car is first built is that
// wheel's connection point (the top of its suspension); the others connect at the corners of
// chassisHalfExtents. The car keeps working while its rigidbody is kinematic (it simply does not drive) and
// when its object is switched off and on (it starts again at rest, where its transform is).
class Vehicle : public Behaviour {
  public:
    ~Vehicle() override;
    static void describe(Describe<Vehicle>& d);

    // Inputs, read every physics step.
    float steering = 0.0f;  // -1 full left .. +1 full right, clamped, default 0
    float race = 0.0f;  // forward drive from race clamped to [0, 1], reverse from -race likewise, default 0
    float topSpeed = 100.0f;  // top forward speed, km/h, default 100

    // Driving.
    float reverseTopSpeed = 30.0f;          // top speed backwards, km/h, default 30
    float engineAcceleration = 6.0f;        // drive at full race, m/s^2 (times the chassis mass), default 6
    float brakeDeceleration = 12.0f;        // full braking, m/s^2 (times the chassis mass), default 12
    float coastDeceleration = 3.0f;         // engine braking without race, m/s^2 (times the mass), default 3
    float maxSteerAngle = 35.0f;            // front wheel angle at full steering, slow, degrees, default 35
    float maxCorneringAcceleration = 8.0f;  // sideways pull a full turn may ask at speed, m/s^2, default 8

    // Wheels and suspension.
    float wheelRadius = 0.4f;            // metres, default 0.4
    float suspensionRestLength = 0.3f;   // unloaded spring length, metres, default 0.3
    float suspensionStiffness = 25.0f;   // spring, N/m per kg of chassis, default 25
    float suspensionCompression = 4.4f;  // damping while compressing, N s/m per kg of chassis, default 4.4
    float suspensionRelaxation = 2.3f;   // damping while extending, N s/m per kg of chassis, default 2.3
    float frictionSlip = 3.0f;           // tyre grip as a multiple of the wheel's load, default 3
    float rollInfluence = 0.1f;  // share of the sideways tyre force that rolls the chassis, default 0.1
    Vector3 chassisHalfExtents{0.85f, 0.25f, 1.4f};  // wheels without an object connect at (+-x, -y, +-z),
                                                     // metres from the origin, default (0.85, 0.25, 1.4)
    Ref<Transform> frontLeftWheel;                   // drawn front-left wheel, default none
    Ref<Transform> frontRightWheel;                  // drawn front-right wheel, default none
    Ref<Transform> rearLeftWheel;                    // drawn rear-left wheel, default none
    Ref<Transform> rearRightWheel;                   // drawn rear-right wheel, default none

    // Signed speed along the chassis' forward axis, m/s; 0 while the car has no body in the world.
    float forwardSpeed() const;
    // Angle of the front wheels after the speed limit, degrees, positive to the right.
    float steerAngle() const { return steerAngleDegrees_; }
    // Wheels whose ray found ground in the last step.
    int groundedWheels() const;

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class VehicleSystem;
    static constexpr int kWheels = 4;  // front-left, front-right, rear-left, rear-right

    void fixedStep(PhysicsSystem& physics);
    void placeWheels(const PhysicsWorld& world);
    Rigidbody* chassis();
    bool build(PhysicsWorld& world, BodyId body);
    void captureWheels();
    void drive(PhysicsWorld& world, BodyId body);
    void drop(PhysicsWorld& world);
    VehicleTuning tuning() const;
    void report(const std::string& what);
    const Ref<Transform>& wheelObject(int wheel) const;

    VehicleSystem* system_ = nullptr;
    uint32_t listIndex_ = 0;  // slot in the system's list
    Ref<Rigidbody> rigidbody_;
    VehicleId vehicle_;
    BodyId chassis_;  // the body vehicle_ was built on
    bool captured_ = false;
    std::array<Vector3, kWheels> connections_{};  // chassis space, metres
    std::array<Quaternion, kWheels> restRotations_{};
    float wheelbase_ = 0.0f;                 // front to rear axle, metres
    VehicleTuning applied_;                  // as the world last took it
    std::optional<VehicleTuning> rejected_;  // settings the world refused, reported once
    bool missingRigidbodyReported_ = false;
    float steerAngleDegrees_ = 0.0f;
};

}  // namespace engine
