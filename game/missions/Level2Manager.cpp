#include "game/missions/Level2Manager.h"

#include "game/combat/pull_obj.h"
#include "game/menus/LevelSelectionManager.h"
#include "game/shared/PrefKeys.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

using engine::PlayerPrefs;

namespace {

constexpr int kPillars = 3;
constexpr int kBoxes = 3;
constexpr int kPlanes = 7;

}  // namespace

void Level2Manager::describe(engine::Describe<Level2Manager>& d) {
    d.inherit<LevelMission>();
    d.field("textimage", &Level2Manager::textimage)
        .field("textimage1", &Level2Manager::textimage1)
        .field("levelcomplete", &Level2Manager::levelcomplete)
        .field("transformtrigger", &Level2Manager::transformtrigger)
        .field("RobotTrigger", &Level2Manager::RobotTrigger)
        .field("ObjectiveeNeewww", &Level2Manager::ObjectiveeNeewww);
    d.method("okbtn", &Level2Manager::okbtn).method("okbtn1", &Level2Manager::okbtn1);
}

// Every count of this level starts over here, so a replay is judged on its own kills alone.
void Level2Manager::Start() {
    hideTransformButtons();
    pull_obj::count = 0;
    pull_obj::countbox = 0;
    PlayerPrefs::SetInt(PrefKeys::EnemiesPlane, 0);
}

void Level2Manager::Update() {
    if (LevelSelectionManager::levelnumber != 2) return;
    if (pull_obj::count >= kPillars && pull_obj::countbox >= kBoxes && inoncee1) {
        inoncee1 = false;
        ObjectiveeNeewww->SetActive(true);
        RobotTrigger->SetActive(true);
    }
    // At or past the target: two planes going in one frame must not step over the win.
    if (PlayerPrefs::GetInt(PrefKeys::EnemiesPlane) >= kPlanes && inonce1) {
        inonce1 = false;
        winLevel(levelcomplete);
    }
}

void Level2Manager::okbtn() {
    textimage->SetActive(false);
    dooranim->SetEnabled(true);
    transformtrigger->SetActive(true);
}

void Level2Manager::okbtn1() { textimage1->SetActive(false); }

}  // namespace game
