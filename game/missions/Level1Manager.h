#pragma once

#include "game/missions/LevelMission.h"

namespace game {

// Level 1: follow the footsteps to the shooting test (five counted hits open the car objective),
// then destroy five targets in car form ("Enemiesbox").
class Level1Manager : public LevelMission {
  public:
    static void describe(engine::Describe<Level1Manager>& d);

    engine::Ref<engine::GameObject> Footstep;    // footstep trail, shown on entry, default none
    engine::Ref<engine::GameObject> Boxes;       // the car-form targets, hidden at start, default none
    engine::Ref<engine::GameObject> textimage;   // first mission panel, default none
    engine::Ref<engine::GameObject> textimage1;  // second mission panel, default none
    engine::Ref<engine::GameObject> CartransformTrigger;  // car transformation trigger, default none
    engine::Ref<engine::GameObject> levelcomplete;        // level-complete panel, default none
    engine::Ref<engine::GameObject> ObjectiveeNewww;      // the passed shooting test panel, default none

    bool inonce = true;   // the win step has not run yet
    bool inoncee = true;  // the shooting-test step has not run yet

    void Start() override;
    void Update() override;
    void okbtn();
    void okbtn1();

  protected:
    void showOnEntry() override;
};

}  // namespace game
