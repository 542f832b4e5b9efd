#pragma once

#include <string>

#include "platform/animation/Animator.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

namespace engine {

class CharacterController;

// Walks a character on the CharacterController of its object from the movement axes, relative to the
// heading of its camera (the main camera when none is given), turning it toward where it walks, or
// toward the camera's heading while the aim view is on. Keeps current and maximum health and reports
// death once when current health reaches 0.
class ThirdPersonController : public Behaviour {
  public:
    // True from the moment any controller's aim view is switched on until it is switched off (or that
    // controller is destroyed). Default false.
    static inline bool aiming = false;

    Ref<Transform> cameraTransform;  // heading that the axes are relative to, default the main camera
    float walkSpeed = 4.0f;          // at full stick, m/s, default 4
    float turnSpeed = 720.0f;        // degrees per second, default 720
    float gravity = 20.0f;           // downward acceleration, m/s², default 20
    float jumpHeight = 1.2f;         // height a jump reaches, metres, default 1.2
    float maxHealth = 100.0f;        // health points, default 100
    float currentHealth = 100.0f;    // health points; 0 or less is death, default 100
    std::string horizontalAxis = "Horizontal";  // sideways axis, default "Horizontal"
    std::string verticalAxis = "Vertical";      // forward axis, default "Vertical"
    std::string jumpButton = "Jump";            // jump button, empty: only Jump(), default "Jump"
    Ref<Animator> animator;                     // fed each frame when given, default none
    std::string speedParameter;                 // float set to the walking speed in m/s, default none
    std::string groundedParameter;              // bool set to whether it stands, default none

    Event<> died;  // raised once when current health falls to 0 or below

    static void describe(Describe<ThirdPersonController>& d);

    // Jumps at the next frame update if standing then; a dead character does not jump.
    void Jump() { jumpRequested_ = true; }
    void AimOn() { SetAim(true); }
    void AimOff() { SetAim(false); }
    void ToggleAim() { SetAim(!aimOn_); }
    void SetAim(bool on);
    bool isAimOn() const { return aimOn_; }

    // Lowers current health (never below what the game reads as dead); a negative amount heals up to
    // maximum health.
    void TakeDamage(float amount);
    bool isDead() const { return dead_; }
    bool isGrounded() const;
    Vector3 velocity() const { return velocity_; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    Vector3 heading() const;
    Vector3 wantedMotion() const;
    void turnToward(Vector3 direction, float dt);
    void fall(bool grounded, float dt);
    void checkHealth();
    void feedAnimator(float planarSpeed, bool grounded);

    Ref<CharacterController> body_;  // found at Awake; reads as empty if it is removed later
    bool aimOn_ = false;
    bool dead_ = false;
    bool jumpRequested_ = false;
    float verticalSpeed_ = 0.0f;
    Vector3 velocity_{};
};

}  // namespace engine
