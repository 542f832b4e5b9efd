/*
 * Moves a character from the input axes and keeps its health. Each Update settles health first,
 * then turns the character, works out the vertical speed, makes one Move on the
 * CharacterController and feeds the animator the result. Jump only leaves a request for the next
 * running Update, while SetAim and TakeDamage take effect at once. The vertical speed carries over
 * between frames.
 */
#include "platform/character/ThirdPersonController.h"
#include "platform/core/Describe.h"

#include <algorithm>
#include <cmath>

#include "platform/cameras/Camera.h"
#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/CharacterController.h"

namespace engine {

void ThirdPersonController::describe(Describe<ThirdPersonController>& d) {
    d.field("cameraTransform", &ThirdPersonController::cameraTransform)
        .field("walkSpeed", &ThirdPersonController::walkSpeed)
        .field("turnSpeed", &ThirdPersonController::turnSpeed)
        .field("gravity", &ThirdPersonController::gravity)
        .field("jumpHeight", &ThirdPersonController::jumpHeight)
        .field("maxHealth", &ThirdPersonController::maxHealth)
        .field("currentHealth", &ThirdPersonController::currentHealth)
        .field("horizontalAxis", &ThirdPersonController::horizontalAxis)
        .field("verticalAxis", &ThirdPersonController::verticalAxis)
        .field("jumpButton", &ThirdPersonController::jumpButton)
        .field("animator", &ThirdPersonController::animator)
        .field("speedParameter", &ThirdPersonController::speedParameter)
        .field("groundedParameter", &ThirdPersonController::groundedParameter)
        .method("Jump", &ThirdPersonController::Jump)
        .method("AimOn", &ThirdPersonController::AimOn)
        .method("AimOff", &ThirdPersonController::AimOff)
        .method("ToggleAim", &ThirdPersonController::ToggleAim)
        .method("SetAim", &ThirdPersonController::SetAim)
        .method("TakeDamage", &ThirdPersonController::TakeDamage);
}

void ThirdPersonController::Awake() {
    body_ = GetComponent<CharacterController>();
    // Without a body Update stops after the health check, so damage and death still work but
    // nothing moves.
    if (!body_) Debug::LogError(objectPath() + ": ThirdPersonController needs a CharacterController");
}

void ThirdPersonController::SetAim(bool on) {
    aimOn_ = on;
    aiming = on;
}

void ThirdPersonController::OnDestroy() {
    // Nothing could switch the view off any more: a flag left on would outlive the scene.
    if (aimOn_) aiming = false;
    aimOn_ = false;
}

void ThirdPersonController::TakeDamage(float amount) {
    // The cap is the larger of current and maximum health, so healing stops at the maximum yet
    // does not cut health already above it. With 90 of 100, an amount of -30 gives min(120, 100) =
    // 100.
    currentHealth = std::min(currentHealth - amount, std::max(currentHealth, maxHealth));
    checkHealth();
}

bool ThirdPersonController::isGrounded() const { return body_ && body_->isGrounded(); }

Vector3 ThirdPersonController::heading() const {
    const Transform* view = cameraTransform.get();
    Ref<Camera> main = view ? Ref<Camera>() : Camera::main();
    if (!view && main) view = &main->transform();
    Vector3 forward = view ? view->forward() : transform().forward();
    forward.y = 0.0f;
    // A view straight up or down leaves nothing once flattened, and there is no direction to
    // normalize, so world forward stands in.
    return forward.sqrMagnitude() > 1e-8f ? forward.normalized() : Vector3::forward();
}

Vector3 ThirdPersonController::wantedMotion() const {
    const float h = horizontalAxis.empty() ? 0.0f : Input::GetAxis(horizontalAxis);
    const float v = verticalAxis.empty() ? 0.0f : Input::GetAxis(verticalAxis);
    const Vector3 forward = heading();
    const Vector3 right = Vector3::Cross(Vector3::up(), forward);
    // Both axes at full give a length of about 1.41; the clamp brings it to 1 so diagonals are no
    // faster, while a half-pushed stick keeps its lower speed.
    return Vector3::ClampMagnitude(right * h + forward * v, 1.0f);
}

void ThirdPersonController::turnToward(Vector3 direction, float dt) {
    if (direction.sqrMagnitude() < 1e-8f) return;
    const Quaternion goal = Quaternion::LookRotation(direction.normalized());
    transform().SetRotation(Quaternion::RotateTowards(transform().rotation(), goal, turnSpeed * dt));
}

void ThirdPersonController::fall(bool grounded, float dt) {
    if (grounded && verticalSpeed_ < 0.0f) verticalSpeed_ = 0.0f;
    const bool wantsJump = jumpRequested_ || (!jumpButton.empty() && Input::GetButtonDown(jumpButton));
    // Used up even in the air, so a jump asked for while falling does not fire on landing.
    jumpRequested_ = false;
    // Launch speed from v² = 2gh: gravity 20 and height 1.2 give sqrt(48), about 6.9 m/s.
    if (grounded && wantsJump && !dead_) verticalSpeed_ = std::sqrt(2.0f * gravity * jumpHeight);
    // Applies on the ground too, after the reset above, so a standing character presses down a
    // little each frame without gathering speed.
    verticalSpeed_ -= gravity * dt;
}

void ThirdPersonController::Update() {
    // Runs ahead of the early returns so that a currentHealth written directly is noticed even
    // while time stands still.
    checkHealth();
    if (!body_ || !body_->isActiveAndEnabled()) return;
    const float dt = Time::deltaTime();
    if (dt <= 0.0f) return;
    const Vector3 walk = dead_ ? Vector3::zero() : wantedMotion() * walkSpeed;
    turnToward(aimOn_ && !dead_ ? heading() : walk, dt);
    fall(body_->isGrounded(), dt);
    const CollisionFlags flags = body_->Move((walk + Vector3::up() * verticalSpeed_) * dt);
    if (HasFlag(flags, CollisionFlags::Above) && verticalSpeed_ > 0.0f) verticalSpeed_ = 0.0f;
    if (HasFlag(flags, CollisionFlags::Below) && verticalSpeed_ < 0.0f) verticalSpeed_ = 0.0f;
    velocity_ = body_->velocity();
    feedAnimator(Vector3{velocity_.x, 0.0f, velocity_.z}.magnitude(), body_->isGrounded());
}

void ThirdPersonController::checkHealth() {
    const bool deadNow = currentHealth <= 0.0f;
    if (deadNow == dead_) return;
    // Changes before the event, so a handler sees isDead() as true and further damage from it
    // raises nothing more. Health back above 0 clears it, and a later death raises died again.
    dead_ = deadNow;
    if (dead_) died.Raise();
}

void ThirdPersonController::feedAnimator(float planarSpeed, bool grounded) {
    Animator* target = animator.get();
    if (!target) return;
    if (!speedParameter.empty()) target->SetFloat(speedParameter, planarSpeed);
    if (!groundedParameter.empty()) target->SetBool(groundedParameter, grounded);
}

}  // namespace engine
