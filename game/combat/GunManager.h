#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Inventory;
}

namespace game {

// Gives the robot its gun (item 10 of its inventory's database) and equips it on the gun button.
class GunManager : public engine::Behaviour {
  public:
    static void describe(engine::Describe<GunManager>& d);

    engine::Ref<engine::Inventory> itmang;  // the robot's inventory, default none

    void Start() override;
    void Gun();
};

}  // namespace game
