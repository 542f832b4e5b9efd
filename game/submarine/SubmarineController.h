#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace engine {
class Collider;
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

// The player's submarine: hold-down pitch and turn buttons and the "Throttle" axis become a turning
// rate and a forward thrust; the hull always stays level about its nose. Flooding weakens the turns
// through SetControlsResponsiveness.
class SubmarineController : public engine::Behaviour {
  public:
    static void describe(engine::Describe<SubmarineController>& d);

    float maxTurningStrengthX = 40.0f;         // pitch rate at full input, dry hull, deg/s, default 40
    float maxTurningStrengthY = 40.0f;         // yaw rate at full input, dry hull, deg/s, default 40
    float damagedMaxTurningStrengthX = 10.0f;  // pitch rate at full input, flooded hull, deg/s, default 10
    float damagedMaxTurningStrengthY = 10.0f;  // yaw rate at full input, flooded hull, deg/s, default 10
    float maxPitchAngle = 45.0f;  // nose angle off level past which it pitches no further, deg, default 45
    float steeringControlsSpeed = 0.1f;               // per-frame smoothing of the inputs, 0..1, default 0.1
    float maxThrust = 100.0f;                         // forward force at throttle 1, newtons, default 100
    engine::Ref<engine::ParticleSystem> wakeEmitter;  // the wake, default none
    float maxWakeParticleEmission = 40.0f;            // wake particles per second at throttle 1, default 40
    float maxWakeParticleSpeed = 3.0f;                // wake start speed at throttle 1, units/s, default 3
    engine::Ref<engine::Transform> propellerBone;     // spun about its local y, default none
    float maxPropellerSpeed = 720.0f;                 // propeller spin at throttle 1, deg/s, default 720

    float currentMaxTurningStrengthX = 0.0f;  // (working) pitch rate in force at full input
    float currentMaxTurningStrengthY = 0.0f;  // (working) yaw rate in force at full input
    engine::Vector3 currentTurningStrengths;  // (working) commanded rates about local x, y, z, deg/s
    float inputVertical = 0.0f;               // (working) raw pitch button value
    float inputHorizontal = 0.0f;             // (working) raw turn button value
    float v = 0.0f;                           // (working) smoothed pitch input
    float h = 0.0f;                           // (working) smoothed turn input
    float thrust = 0.0f;                      // (working) forward force for the physics step
    engine::Ref<engine::Rigidbody> rBody;     // (working) own rigid body
    engine::Ref<engine::ParticleSystem>
        wakeEmissionModule;  // (working) the system whose emission the wake sets

    void BeginInputVertical(int value);
    void EndInputVertical();
    void BeginInputHorizontal(int value);
    void EndInputHorizontal();
    void SetControlsResponsiveness(float fraction);

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    void WakeEffect();
};

}  // namespace game
