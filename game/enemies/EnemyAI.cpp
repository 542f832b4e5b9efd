/*
 * Runs a walking enemy: Update applies the fall, reads the robot's punch flag, then walks or
 * punches by the distance to the car. Touches are judged in the collision callback with the flag
 * Update read last, and they count when the delayed DisableGetHit runs. Once IsDead is set, Update
 * and the collision callback both return at once.
 */
#include "game/enemies/EnemyAI.h"

#include "game/shared/PrefKeys.h"
#include "game/shared/Tags.h"
#include "platform/animation/Animator.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/ControllerColliderHit.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

namespace {

constexpr float kGroundedFall = -0.5f;  // keeps it pressed to the ground
constexpr float kAirborneFall = -12.0f;
constexpr float kPunchFrom = 9.0f;  // stands and punches from here out to kWalkBeyond
constexpr float kWalkBeyond = 10.0f;
constexpr float kHitReaction = 0.1f;

}  // namespace

void EnemyAI::describe(engine::Describe<EnemyAI>& d) {
    d.field("RotationDamping", &EnemyAI::RotationDamping)
        .field("Speed", &EnemyAI::Speed)
        .field("DeadSTate", &EnemyAI::DeadSTate)
        .method("DisableGetHit", &EnemyAI::DisableGetHit);
}

void EnemyAI::Start() {
    Player = engine::GameObject::FindWithTag(Tags::PlayerCar);
    MyAnimator = GetComponent<engine::Animator>();
    myController = GetComponent<engine::CharacterController>();
}

void EnemyAI::Update() {
    if (IsDead) return;
    const float dt = engine::Time::deltaTime();
    // The fall speed is fixed, not built up: a 0.02 s frame asks for 0.24 units down in the air
    // and 0.01 on the ground.
    MoveVector = {0.0f, myController->isGrounded() ? kGroundedFall : kAirborneFall, 0.0f};
    myController->Move(MoveVector * dt);
    playerHits = engine::PlayerPrefs::GetInt(PrefKeys::PlayerHit);
    // With no car found at the start it never walks, turns or punches.
    if (!Player) return;
    const engine::Vector3 target = Player->transform().position();
    Distance = engine::Vector3::Distance(target, transform().position());
    // At 9.5 this sets Punch and it stays; at 12 the branch below clears it in the same frame.
    // Nearer than 9 neither runs, so Punch keeps its last value.
    if (Distance >= kPunchFrom) MyAnimator->SetBool("Punch", true);
    if (Distance > kWalkBeyond) {
        // Steps along the old facing before turning, so it approaches in a curve when the car is
        // off to its side.
        transform().SetPosition(transform().position() + transform().forward() * (Speed * dt));
        const engine::Quaternion facing = engine::Quaternion::LookRotation(target - transform().position());
        // Closes a share of the remaining angle: with damping 4 and a 0.02 s frame, 0.08 of it.
        transform().SetRotation(
            engine::Quaternion::Slerp(transform().rotation(), facing, RotationDamping * dt));
        MyAnimator->SetBool("Punch", false);
    }
}

void EnemyAI::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
    // It hunts the object tagged PlayerCar, but what hurts it is tagged Player.
    if (!hit.gameObject->CompareTag(Tags::Player) || playerHits != 1 || IsDead) return;
    MyAnimator->SetBool("GetHit", true);
    Invoke("DisableGetHit", kHitReaction);
}

void EnemyAI::DisableGetHit() {
    // Each accepted touch schedules its own call, so with DeadSTate 3 the third call kills, not
    // the third touch itself.
    ++DeadCount;
    if (DeadCount >= DeadSTate) {
        IsDead = true;
        MyAnimator->SetBool("Dead", true);
    } else if (!IsDead) {
        MyAnimator->SetBool("GetHit", false);
    }
}

}  // namespace game
