#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
class Template;
}  // namespace engine

namespace game {

// A mutant that keeps facing the player while the player is inside its trigger volume and throws a
// cannonball when its attack animation calls Attack.
class MutantAttack : public engine::Behaviour {
  public:
    static void describe(engine::Describe<MutantAttack>& d);

    engine::Ref<engine::GameObject> AttackSpawnPoint;    // where the cannonball is made, default none
    engine::Ref<engine::Template> CannonPrefab;          // the cannonball, default none
    engine::Ref<engine::GameObject> InstantiatedCannon;  // the last one thrown (working)
    engine::Ref<engine::GameObject> Player;              // found at the start (working)
    bool lookatplayer = false;                           // the player is in the volume (working)

    // Called by the attack animation's event.
    void Attack();

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
