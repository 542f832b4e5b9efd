/*
 * Polls two counters each frame and fires one step for each: enough hits open the car objective,
 * enough destroyed targets win the level. The counters are raised elsewhere and outlive this
 * object, so Start must clear them before Update judges anything.
 */
#include "game/missions/Level1Manager.h"

#include "game/menus/LevelSelectionManager.h"
#include "game/shared/PrefKeys.h"
#include "platform/character/HitCounter.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

using engine::PlayerPrefs;

namespace {

constexpr int kShootingTestHits = 5;
constexpr int kTargets = 5;

}  // namespace

void Level1Manager::describe(engine::Describe<Level1Manager>& d) {
    d.inherit<LevelMission>();
    d.field("Footstep", &Level1Manager::Footstep)
        .field("Boxes", &Level1Manager::Boxes)
        .field("textimage", &Level1Manager::textimage)
        .field("textimage1", &Level1Manager::textimage1)
        .field("CartransformTrigger", &Level1Manager::CartransformTrigger)
        .field("levelcomplete", &Level1Manager::levelcomplete)
        .field("ObjectiveeNewww", &Level1Manager::ObjectiveeNewww);
    d.method("okbtn", &Level1Manager::okbtn).method("okbtn1", &Level1Manager::okbtn1);
}

void Level1Manager::Start() {
    hideTransformButtons();
    // The counter is static, so hits from an earlier run would otherwise pass the shooting test at
    // once.
    engine::HitCounter::count = 0;
    Boxes->SetActive(false);
    PlayerPrefs::SetInt(PrefKeys::Enemiesbox, 0);
    PlayerPrefs::SetInt(PrefKeys::EnemiesPlane, 0);
}

void Level1Manager::Update() {
    // Keeps this manager idle while another level is selected, since the counters are shared
    // state.
    if (LevelSelectionManager::levelnumber != 1) return;
    if (engine::HitCounter::count >= kShootingTestHits && inoncee) {
        // The count stays at 5 or more afterwards, so without this flag the panel would be shown
        // again every frame after being closed.
        inoncee = false;
        ObjectiveeNewww->SetActive(true);
        CartransformTrigger->SetActive(true);
    }
    // At or past the target: two targets going in one frame must not step over the win.
    if (PlayerPrefs::GetInt(PrefKeys::Enemiesbox) >= kTargets && inonce) {
        inonce = false;
        winLevel(levelcomplete);
    }
}

void Level1Manager::showOnEntry() { Footstep->SetActive(true); }

void Level1Manager::okbtn() {
    textimage->SetActive(false);
    dooranim->SetEnabled(true);
}

void Level1Manager::okbtn1() { textimage1->SetActive(false); }

}  // namespace game
