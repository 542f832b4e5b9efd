/*
 * Hides the transform buttons at the start and waits for okbtn1, which swaps the objective text
 * for the footsteps, the door animation and the teleport. Until that call, this class switches
 * none of them on.
 */
#include "game/missions/Level3Manager.h"

#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"

namespace game {

void Level3Manager::describe(engine::Describe<Level3Manager>& d) {
    d.inherit<LevelMission>();
    d.field("Footstep", &Level3Manager::Footstep).field("TelePortTrigger", &Level3Manager::TelePortTrigger);
    d.method("okbtn1", &Level3Manager::okbtn1);
}

void Level3Manager::Start() { hideTransformButtons(); }

void Level3Manager::okbtn1() {
    Footstep->SetActive(true);
    dooranim->SetEnabled(true);
    TelePortTrigger->SetActive(true);
    ObjectiveText->SetActive(false);
}

}  // namespace game
