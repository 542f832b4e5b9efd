#pragma once

#include <string>

#include "game/core/GameControllerMain.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Collider;
class Text;
}  // namespace engine

namespace game {

// The volume around the playing area: the robot or the tornado entering it loses the level at once,
// and the lose panel says why.
class BoundaryTrigger : public engine::Behaviour {
  public:
    static void describe(engine::Describe<BoundaryTrigger>& d);

    engine::Ref<GameControllerMain> gamecontroller;  // the scene's level outcome controller, default none
    engine::Ref<engine::Text>
        loseReason;  // the lose panel's line that then tells why; optional, default none
    std::string reasonLine = "You left the city: its edge ends the level.";  // what it says

    void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
