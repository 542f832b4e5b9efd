#pragma once

#include "game/missions/LevelMission.h"

namespace game {

// Level 3: follow the footsteps to the teleport that takes the player to the enemy robots; the level
// outcome controller judges the kills.
class Level3Manager : public LevelMission {
  public:
    static void describe(engine::Describe<Level3Manager>& d);

    engine::Ref<engine::GameObject> Footstep;         // footstep trail, default none
    engine::Ref<engine::GameObject> TelePortTrigger;  // the teleport gate, default none

    void Start() override;
    void okbtn1();
};

}  // namespace game
