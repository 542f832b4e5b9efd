/*
 * Moves a homing missile and decides when it ends. Each FixedUpdate turns the lock into a steering
 * torque through PIDController and pushes along the nose, while each Update looks for a hit first
 * and then tests whether the lock still holds. A hit and a lost lock both lead into the
 * DetonateMissile coroutine, which differs only in how long it waits first. missileState ties
 * these paths together: Locked allows steering, SelfDestructing means flying straight on a
 * countdown, and Destroyed stops both update methods.
 */
#include "game/submarine/MissileController.h"

#include "game/shared/Hits.h"
#include "game/shared/ITrackable.h"
#include "game/shared/Tags.h"
#include "game/submarine/PIDController.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void MissileController::describe(engine::Describe<MissileController>& d) {
    d.field("body", &MissileController::body)
        .field("exhaustParticleSystem", &MissileController::exhaustParticleSystem)
        .field("range", &MissileController::range)
        .field("maxLockAngle", &MissileController::maxLockAngle)
        .field("noLockLifetime", &MissileController::noLockLifetime)
        .field("waitForTrailFade", &MissileController::waitForTrailFade)
        .field("thrust", &MissileController::thrust)
        .field("maxTurningTorques", &MissileController::maxTurningTorques)
        .field("steeringGain", &MissileController::steeringGain)
        .field("steeringDamping", &MissileController::steeringDamping)
        .field("steeringAngleThreshold", &MissileController::steeringAngleThreshold)
        .field("damageEnergy", &MissileController::damageEnergy)
        .field("hitEffect", &MissileController::hitEffect);
}

namespace {

// Cross-casts from the interface to the engine component behind it, because target is held as a
// component reference; trackable() casts back. Null gives null.
engine::Component* componentOf(ITrackable* trackable) { return dynamic_cast<engine::Component*>(trackable); }

}  // namespace

// Looked up as the missile is made, so whatever launches it can still lock it on something else.
void MissileController::Awake() {
    rBody = GetComponent<engine::Rigidbody>();
    if (exhaustParticleSystem) exhaustEmissionModule = exhaustParticleSystem;
    // Seeds the first hit test, which would otherwise measure its ray from a position the missile
    // was never at.
    previousPosition = transform().position();
    // With no tagged player, or one without an ITrackable, the missile starts Locked on nothing,
    // and its first lock check starts the countdown unless SetTarget is called before that.
    target = nullptr;
    if (engine::GameObject* player = engine::GameObject::FindWithTag(Tags::Player))
        target = componentOf(player->GetComponent<ITrackable>());
}

void MissileController::SetTarget(ITrackable* newTarget) {
    // A null newTarget clears the lock, so the next lock check fails.
    target = componentOf(newTarget);
    missileState = MissileState::Locked;
}

ITrackable* MissileController::trackable() const { return dynamic_cast<ITrackable*>(target.get()); }

void MissileController::Update() {
    if (missileState != MissileState::Destroyed) CheckForCollision();
    // Tested again because a hit starts DetonateMissile with no wait, which sets Destroyed before
    // its first co_await; a spent missile must not go on to test its lock.
    if (missileState == MissileState::Destroyed) return;
    if (missileState == MissileState::Locked) UpdateLockState();
    // Stored last, since CheckForCollision needs the previous frame's position.
    previousPosition = transform().position();
}

void MissileController::CheckForCollision() {
    const engine::Vector3 at = transform().position();
    // The ray is as long as the distance moved since the last Update, so at 30 units/s and 60
    // frames a second it covers 0.5 units. A missile that has not moved casts nothing.
    const float length = engine::Vector3::Distance(previousPosition, at);
    engine::RaycastHit hit;
    if (length <= 0.0f || !engine::Physics::Raycast(previousPosition, transform().forward(), hit, length))
        return;
    Hits::DoDamage(hit.collider->gameObject(), damageEnergy, hit.point, hit.normal, true);
    StartCoroutine(DetonateMissile(0.0f));
}

void MissileController::UpdateLockState() {
    ITrackable* locked = trackable();
    // A target whose object has been switched off counts as lost, just like a missing one.
    bool holds = locked != nullptr && locked->GetGameObject() != nullptr &&
                 locked->GetGameObject()->activeInHierarchy();
    if (holds) {
        const engine::Vector3 targetAt = locked->GetTransform()->position();
        // In local space the nose is the forward axis, so the angle to the local point is the
        // angle off the nose. With the default limit of 60, a target at (10, 0, 10) is 45 degrees
        // off and holds, while (20, 0, 10) is about 63 and does not.
        const engine::Vector3 local = transform().InverseTransformPoint(targetAt);
        holds = engine::Vector3::Angle(engine::Vector3::forward(), local) <= maxLockAngle &&
                engine::Vector3::Distance(transform().position(), targetAt) <= range;
    }
    // A wait above the threshold in DetonateMissile changes the state to SelfDestructing, so
    // Update stops calling this method and the countdown is not started again each frame.
    if (!holds) StartCoroutine(DetonateMissile(noLockLifetime));
}

void MissileController::FixedUpdate() {
    if (missileState == MissileState::Destroyed) return;
    engine::Rigidbody& own = *rBody;
    // The lock is what it steers by: once lost it flies straight on to its self-destruct.
    ITrackable* locked = missileState == MissileState::Locked ? trackable() : nullptr;
    // Without a usable lock the stored torque is left as it was; DetonateMissile is what zeroes it
    // when the lock goes.
    if (locked != nullptr && locked->GetTransform() != nullptr)
        controlValues = PIDController::GetTorque(transform(), own, locked->GetTransform()->position(),
                                                 steeringAngleThreshold, steeringGain, steeringDamping,
                                                 maxTurningTorques);
    own.AddRelativeTorque(controlValues);
    own.AddForce(transform().forward() * thrust);
}

engine::Routine MissileController::DetonateMissile(float waitPeriod) {
    controlValues = engine::Vector3::zero();
    if (waitPeriod > 0.0001f) {
        missileState = MissileState::SelfDestructing;
        co_await engine::WaitForSeconds{waitPeriod};
    }
    // The missile may have struck something during the countdown. The run that finds it already
    // Destroyed stops here, so the explosion is made once.
    if (missileState == MissileState::Destroyed) co_return;
    missileState = MissileState::Destroyed;
    controlValues = engine::Vector3::zero();
    engine::Rigidbody& own = *rBody;
    own.SetVelocity(engine::Vector3::zero());
    own.SetAngularVelocity(engine::Vector3::zero());
    // Only the visible body goes now; the missile's own object stays active so the exhaust already
    // emitted can fade for waitForTrailFade seconds.
    body->SetActive(false);
    if (exhaustEmissionModule) exhaustEmissionModule->emission.rateOverTime = 0.0f;
    if (hitEffect) engine::Object::Instantiate(*hitEffect, transform().position(), transform().rotation());
    co_await engine::WaitForSeconds{waitForTrailFade};
    gameObject().SetActive(false);
    // Spent missiles would otherwise pile up for the whole dive.
    engine::Object::Destroy(&gameObject());
}

}  // namespace game
