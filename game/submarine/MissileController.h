#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/EnumNames.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "platform/math/Vector3.h"

namespace engine {
class Component;
class GameObject;
class ParticleSystem;
class Rigidbody;
}  // namespace engine

namespace game {

class ITrackable;

enum class MissileState { Locked = 0, LostLock = 1, SelfDestructing = 2, Destroyed = 3 };

}  // namespace game

template <>
struct engine::EnumTable<game::MissileState> {
    static constexpr const char* name = "missile state";
    static constexpr std::pair<const char*, game::MissileState> entries[] = {
        {"Locked", game::MissileState::Locked},
        {"LostLock", game::MissileState::LostLock},
        {"SelfDestructing", game::MissileState::SelfDestructing},
        {"Destroyed", game::MissileState::Destroyed}};
};

namespace game {

// A thrust-driven missile that holds a lock on an ITrackable, steers onto it and explodes on what it
// strikes; once the lock is lost it blows itself up after noLockLifetime, whatever the target does.
class MissileController : public engine::Behaviour {
  public:
    static void describe(engine::Describe<MissileController>& d);

    engine::Ref<engine::GameObject> body;  // visible body, hidden on detonation, default none
    engine::Ref<engine::ParticleSystem> exhaustParticleSystem;  // the exhaust, default none
    float range = 300.0f;           // farthest target the lock holds on, units, default 300
    float maxLockAngle = 60.0f;     // widest angle off the nose the lock holds at, degrees, default 60
    float noLockLifetime = 3.0f;    // seconds from losing the lock to self-destruction, default 3
    float waitForTrailFade = 1.0f;  // seconds from detonation to removal, default 1
    float thrust = 30.0f;           // forward force, newtons, default 30
    engine::Vector3 maxTurningTorques{5.0f, 5.0f, 5.0f};  // per-axis steering torque limit, N·m, default 5
    float steeringGain = 0.05f;                           // torque per degree off the target, default 0.05
    float steeringDamping = 1.0f;                         // torque per rad/s of turn, default 1
    float steeringAngleThreshold =
        20.0f;                   // yaw error under which pitch is corrected too, degrees, default 20
    float damageEnergy = 50.0f;  // damage on impact, default 50
    engine::Ref<engine::Template> hitEffect;  // the explosion, default none

    MissileState missileState = MissileState::Locked;           // (working)
    engine::Ref<engine::Component> target;                      // (working) the locked ITrackable's component
    engine::Vector3 controlValues;                              // (working) steering torque, local axes
    engine::Ref<engine::Rigidbody> rBody;                       // (working)
    engine::Ref<engine::ParticleSystem> exhaustEmissionModule;  // (working) the exhaust whose rate is cut
    engine::Vector3 previousPosition;                           // (working)

    void SetTarget(ITrackable* newTarget);

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

  private:
    ITrackable* trackable() const;
    void CheckForCollision();
    void UpdateLockState();
    engine::Routine DetonateMissile(float waitPeriod);
};

}  // namespace game
