#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
class Template;
}  // namespace engine

namespace game {

// A mutant's cannonball. It homes on the player while the player drives or flies, hurts the car or
// jet it strikes, and is gone after a second at most.
class CannonMovement : public engine::Behaviour {
  public:
    static void describe(engine::Describe<CannonMovement>& d);

    engine::Ref<engine::Template> playerHit;        // effect shown at the struck player, default none
    engine::Ref<engine::GameObject> hitParticless;  // must be set for the effect; then holds it, default none
    engine::Ref<engine::GameObject> Player;         // the object tagged "Player" (working)

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

  private:
    void home(float step);
};

}  // namespace game
