#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
class AudioClip;
class CharacterController;
class GameObject;
}  // namespace engine

namespace game {

// The robot's melee and movement aids. Walking, health and aim belong to the character kit; this
// feeds the robot's animator from the stick, jumps, throws one of three punches on H (or Punch()
// from a touch button), announces a live punch to the enemies through "PlayerHit", and reacts to
// what the robot's character controller runs into.
class PlayerController : public engine::Behaviour {
  public:
    static void describe(engine::Describe<PlayerController>& d);

    engine::Ref<engine::GameObject> Spark;  // spark effect, hidden at start, default none
    engine::Ref<engine::AudioClip>
        punchSound;  // played on the robot's audio source at each punch, default none

    void Start() override;
    void Update() override;
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;

    // One punch, as the H key throws it.
    void Punch();
    // Delayed calls and animation events, by name.
    void StopJump();
    void StopPunch();
    void FalseCollsion();
    void DisableGetHit();
    void Expolsion();
    void DisableSpark();

    int punchType() const { return Punchtype; }

  private:
    engine::Ref<engine::Animator> myAnimator;
    engine::Ref<engine::CharacterController> MyCOntroller;
    engine::Ref<engine::GameObject> JumpExpolsion;  // the robot's first child
    bool IsColiide = false;                         // a bump sound started less than 1 s ago
    int Punchtype = 0;                              // 0, 1 or 2: "Punch1" to "Punch3"
};

}  // namespace game
