#pragma once

#include "game/core/GameControllerMain.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Collider;
}

namespace game {

// The volume around the playing area: the robot or the tornado entering it loses the level at once.
class BoundaryTrigger : public engine::Behaviour {
  public:
    static void describe(engine::Describe<BoundaryTrigger>& d);

    engine::Ref<GameControllerMain> gamecontroller;  // the scene's level outcome controller, default none

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
