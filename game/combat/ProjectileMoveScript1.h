#pragma once

#include "game/combat/ProjectileFlight.h"

namespace game {

// The straight projectile: along its forward direction plus its spread at `speed`; a hit on the
// robot form is only written down.
class ProjectileMoveScript1 : public ProjectileFlight {
  public:
    static void describe(engine::Describe<ProjectileMoveScript1>& d);

  protected:
    void fly(engine::Rigidbody& body) override;
    const char* jetLine() const override { return "EHlo i amt the player car"; }
    void robotHit(engine::GameObject&) override {}
};

}  // namespace game
