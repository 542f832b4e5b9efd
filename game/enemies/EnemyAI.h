#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace engine {
class Animator;
class CharacterController;
class GameObject;
}  // namespace engine

namespace game {

// A foot soldier. It walks up to the player's car, stands and punches close by, and falls after a
// number of touches by the punching robot. Dead, it stays where it fell and does nothing more.
class EnemyAI : public engine::Behaviour {
  public:
    static void describe(engine::Describe<EnemyAI>& d);

    float RotationDamping = 4.0f;  // share of the turn toward the player per second, default 4
    float Speed = 3.0f;            // walking speed, m/s, default 3
    int DeadSTate = 3;             // touches that kill, default 3

    engine::Ref<engine::GameObject> Player;                 // the player's car, found at the start (working)
    float Distance = 0.0f;                                  // to Player, this frame (working)
    engine::Ref<engine::Animator> MyAnimator;               // (working)
    engine::Ref<engine::CharacterController> myController;  // (working)
    engine::Vector3 MoveVector;                             // this frame's fall (working)
    int playerHits = 0;   // "PlayerHit": 1 while the robot punches (working)
    int DeadCount = 0;    // touches taken (working)
    bool IsDead = false;  // never cleared (working)

    // The end of a hit reaction, a tenth of a second after each touch.
    void DisableGetHit();

    void Start() override;
    void Update() override;
    void OnControllerColliderHit(const engine::ControllerColliderHit& hit) override;
};

}  // namespace game
