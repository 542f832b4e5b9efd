#pragma once

#include "game/combat/ProjectileFlight.h"

namespace game {

// The homing projectile: each physics step it closes `step` units on the object tagged "Player",
// and goes when there is none; a hit on the robot form costs the robot 5 health.
class ProjectileMoveScript : public ProjectileFlight {
  public:
    static void describe(engine::Describe<ProjectileMoveScript>& d);

  protected:
    void fly(engine::Rigidbody& body) override;
    const char* jetLine() const override { return "EHlo i amt the player animal"; }
    void robotHit(engine::GameObject& body) override;
};

}  // namespace game
