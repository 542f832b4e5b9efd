#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// Holds the robot and its camera for content that names them; it has no behaviour of its own.
class sprinthandler : public engine::Behaviour {
  public:
    static void describe(engine::Describe<sprinthandler>& d);

    engine::Ref<engine::GameObject> player;            // the robot, default none
    engine::Ref<engine::GameObject> playerrobocamera;  // the robot's camera, default none
};

}  // namespace game
