#pragma once

#include "game/missions/LevelMission.h"

namespace game {

// Level 2: as the tornado destroy three pillars and three boxes, which shows the robot trigger; then
// destroy seven planes in car form ("EnemiesPlane").
class Level2Manager : public LevelMission {
  public:
    static void describe(engine::Describe<Level2Manager>& d);

    engine::Ref<engine::GameObject> textimage;         // first mission panel, default none
    engine::Ref<engine::GameObject> textimage1;        // second mission panel, default none
    engine::Ref<engine::GameObject> levelcomplete;     // level-complete panel, default none
    engine::Ref<engine::GameObject> transformtrigger;  // tornado transformation trigger, default none
    engine::Ref<engine::GameObject> RobotTrigger;      // robot transformation trigger, default none
    engine::Ref<engine::GameObject> ObjectiveeNeewww;  // the destroyed items panel, default none

    bool inonce1 = true;   // the win step has not run yet
    bool inoncee1 = true;  // the tornado step has not run yet

    void Start() override;
    void Update() override;
    void okbtn();
    void okbtn1();
};

}  // namespace game
