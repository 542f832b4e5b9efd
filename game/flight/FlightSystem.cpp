#include "game/flight/FlightSystem.h"

#include "game/flight/DamageManager.h"
#include "platform/aircombat/WeaponController.h"
#include "platform/core/Describe.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Rigidbody.h"

namespace game {

namespace Mathf = engine::Mathf;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kFixedAngle = 1.0f;           // where the simple control draws a fixed axis: nearly level
constexpr float kLevelingRate = 2.0f;         // of the simple control, per second
constexpr float kAutopilotTurnShare = 0.01f;  // of RotationSpeed
constexpr float kBoostRate = 10.0f;           // per second
constexpr float kPitchNudge = -2.0f;          // degrees per unit of the point's local height
constexpr float kBankNudge = -10.0f;          // degrees per unit of the point's local sideways offset

}  // namespace

void FlightSystem::describe(engine::Describe<FlightSystem>& d) {
    d.field("Speed", &FlightSystem::Speed);
    d.field("SpeedMax", &FlightSystem::SpeedMax);
    d.field("RotationSpeed", &FlightSystem::RotationSpeed);
    d.field("SpeedPitch", &FlightSystem::SpeedPitch);
    d.field("SpeedRoll", &FlightSystem::SpeedRoll);
    d.field("SpeedYaw", &FlightSystem::SpeedYaw);
    d.field("DampingTarget", &FlightSystem::DampingTarget);
    d.field("AutoPilot", &FlightSystem::AutoPilot);
    d.field("SimpleControl", &FlightSystem::SimpleControl);
    d.field("FollowTarget", &FlightSystem::FollowTarget);
    d.field("PositionTarget", &FlightSystem::PositionTarget);
    d.field("LimitAxisControl", &FlightSystem::LimitAxisControl);
    d.field("FixedX", &FlightSystem::FixedX);
    d.field("FixedY", &FlightSystem::FixedY);
    d.field("FixedZ", &FlightSystem::FixedZ);
    d.field("Mess", &FlightSystem::Mess);
    d.field("DirectVelocity", &FlightSystem::DirectVelocity);
    d.field("DampingVelocity", &FlightSystem::DampingVelocity);
}

void FlightSystem::Start() {
    DamageManage = GetComponent<DamageManager>();
    WeaponControl = GetComponent<engine::WeaponController>();
    mainRot = transform().rotation();
    if (auto* body = GetComponent<engine::Rigidbody>()) body->SetMass(Mess);
}

void FlightSystem::steerByStick(engine::Rigidbody& body, float step) {
    // In the aircraft's own frame; the roll sign turns so that a positive roll input banks right.
    mainRot = mainRot * Quaternion::Euler(pitch, yaw, -roll);
    if (SimpleControl) {
        const Vector3 e = mainRot.eulerAngles();
        const Quaternion level = Quaternion::Euler(FixedX ? kFixedAngle : e.x, FixedY ? kFixedAngle : e.y,
                                                   FixedZ ? kFixedAngle : e.z);
        mainRot = Quaternion::Lerp(mainRot, level, kLevelingRate * step);
    }
    body.SetRotation(Quaternion::Lerp(body.rotation(), mainRot, step * RotationSpeed));
}

void FlightSystem::steerByTarget(engine::Rigidbody& body, float step) {
    // The smoothing eases moves of the point; started from zero it would first steer at the world's
    // origin, a point nobody chose.
    if (!following_) {
        positionTarget = PositionTarget;
        following_ = true;
    }
    positionTarget += (PositionTarget - positionTarget) * Mathf::Clamp01(step * DampingTarget);
    // Turned into the aircraft's axes without its scale, which would bend the direction.
    const Vector3 n =
        transform().InverseTransformDirection(positionTarget - transform().position()).normalized();
    mainRot = Quaternion::LookRotation(positionTarget - transform().position());
    const Quaternion turned =
        Quaternion::Lerp(body.rotation(), mainRot, step * RotationSpeed * kAutopilotTurnShare);
    // Nose toward the point, and a bank into the turn: a point to the right banks right.
    body.SetRotation(turned * Quaternion::Euler(kPitchNudge * n.y, 0.0f, kBankNudge * n.x));
}

void FlightSystem::FixedUpdate() {
    auto* body = GetComponent<engine::Rigidbody>();
    if (!body) return;
    const float step = engine::Time::deltaTime();

    if (!AutoPilot)
        steerByStick(*body, step);
    else if (FollowTarget)
        steerByTarget(*body, step);

    const Vector3 wanted = body->rotation() * Vector3::forward() * (Speed + MoveSpeed);
    if (DirectVelocity)
        body->SetVelocity(wanted);
    else
        body->SetVelocity(body->velocity() +
                          (wanted - body->velocity()) * Mathf::Clamp01(step * DampingVelocity));

    yaw = Mathf::Lerp(yaw, 0.0f, step);
    MoveSpeed = Mathf::Lerp(MoveSpeed, Speed, step);
}

void FlightSystem::AxisControl(Vector2 axis) {
    if (SimpleControl) LimitAxisControl.y = LimitAxisControl.x;
    const float dt = engine::Time::deltaTime();
    roll = Mathf::Lerp(roll, Mathf::Clamp(axis.x, -LimitAxisControl.x, LimitAxisControl.x) * SpeedRoll, dt);
    pitch =
        Mathf::Lerp(pitch, Mathf::Clamp(axis.y, -LimitAxisControl.y, LimitAxisControl.y) * SpeedPitch, dt);
}

void FlightSystem::TurnControl(float turn) { yaw += engine::Time::deltaTime() * turn * SpeedYaw; }

void FlightSystem::SpeedUp(float delta) {
    if (delta < 0.0f) return;
    MoveSpeed = Mathf::Lerp(MoveSpeed, SpeedMax, delta * kBoostRate * engine::Time::deltaTime());
}

void FlightSystem::SpeedUp() {
    MoveSpeed = Mathf::Lerp(MoveSpeed, SpeedMax, engine::Time::deltaTime() * kBoostRate);
}

}  // namespace game
