#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace engine {
class Rigidbody;
class WeaponController;
}  // namespace engine

namespace game {

class DamageManager;

// The flight model of an aircraft. It simulates no lift or drag: every physics step it turns the
// rigid body toward a commanded heading and sends it along its nose at a cruise speed plus a boost
// that relaxes by itself. The heading comes from the stick, or, with the autopilot on, from a
// target point that the pilot moves about.
class FlightSystem : public engine::Behaviour {
  public:
    static void describe(engine::Describe<FlightSystem>& d);

    float Speed = 50.0f;             // cruise speed, units per second, default 50
    float SpeedMax = 60.0f;          // what a boost drives MoveSpeed toward, default 60
    float RotationSpeed = 50.0f;     // turn rate toward the heading, per second, default 50
    float SpeedPitch = 2.0f;         // pitch per step per unit of stick, degrees, default 2
    float SpeedRoll = 3.0f;          // roll per step per unit of stick, degrees, default 3
    float SpeedYaw = 1.0f;           // yaw growth per second per unit of turn, default 1
    float DampingTarget = 10.0f;     // catch-up rate of the followed point, per second, default 10
    bool AutoPilot = false;          // steer by target point instead of stick, default false
    bool SimpleControl = false;      // heading drawn toward level on the fixed axes, default false
    bool FollowTarget = false;       // the autopilot turns toward PositionTarget, default false
    engine::Vector3 PositionTarget;  // world point the autopilot flies toward, default 0
    engine::Vector2 LimitAxisControl{2.0f, 1.0f};  // stick limits: x roll, y pitch, default (2, 1)
    bool FixedX = false;           // with SimpleControl, pitch drawn to 1 degree, default false
    bool FixedY = false;           // with SimpleControl, heading drawn to 1 degree, default false
    bool FixedZ = false;           // with SimpleControl, bank drawn to 1 degree, default false
    float Mess = 30.0f;            // the rigid body's mass, kg, set before the first frame
    bool DirectVelocity = true;    // set the velocity outright instead of blending, default true
    float DampingVelocity = 5.0f;  // velocity blend rate without DirectVelocity, per second

    // Working state, read by the pilots and the HUD.
    float MoveSpeed = 10.0f;  // boost added to Speed; relaxes toward Speed every step
    engine::Quaternion mainRot = engine::Quaternion::identity();  // the commanded heading
    float roll = 0.0f;                                            // degrees per step, manual flight
    float pitch = 0.0f;                                           // degrees per step, manual flight
    float yaw = 0.0f;                                             // degrees per step, manual flight
    engine::Ref<DamageManager> DamageManage;              // the hit points on this object, found at start
    engine::Ref<engine::WeaponController> WeaponControl;  // the weapons on this object, found at start

    // Stick: x rolls (positive banks right), y pitches (positive noses down). Every frame.
    void AxisControl(engine::Vector2 axis);
    // Yaw input, positive turns right. Every frame.
    void TurnControl(float turn);
    // Boost by delta (0..1) for this frame; negative values are ignored.
    void SpeedUp(float delta);
    // Full boost for this frame.
    void SpeedUp();

    void Start() override;
    void FixedUpdate() override;

  private:
    void steerByStick(engine::Rigidbody& body, float step);
    void steerByTarget(engine::Rigidbody& body, float step);

    engine::Vector3 positionTarget;  // the smoothed point actually steered at
    bool following_ = false;         // positionTarget has been seeded
};

}  // namespace game
