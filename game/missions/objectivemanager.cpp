/*
 * Shows the objective of the chosen level and handles the two ways off the screen. Start picks the
 * text by level number, oktbn brings up the loading bar without loading a scene itself, and
 * backbtn loads a scene directly.
 */
#include "game/missions/objectivemanager.h"

#include "game/ads/AdsManager.h"
#include "game/menus/LevelSelectionManager.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"

namespace game {

void objectivemanager::describe(engine::Describe<objectivemanager>& d) {
    d.field("objectives", &objectivemanager::objectives);
    d.field("objecttext", &objectivemanager::objecttext);
    d.field("Loading", &objectivemanager::Loading);
    d.method("oktbn", &objectivemanager::oktbn);
    d.method("backbtn", &objectivemanager::backbtn);
    d.method("Delayy", &objectivemanager::Delayy);
}

// A level without an entry leaves the text as the content set it.
void objectivemanager::Start() {
    const int entry = LevelSelectionManager::levelnumber - 1;
    // With ten objectives, level 10 reads entry 9, while levels 0 and 11 are turned away.
    if (entry < 0 || entry >= static_cast<int>(objectives.size())) return;
    objecttext->text = objectives[static_cast<size_t>(entry)];
}

void objectivemanager::oktbn() {
    AdsManager::Instance()->HideBanner();
    Loading->SetActive(true);
}

void objectivemanager::backbtn() {
    // Goes back by build order, so the scene to return to must sit directly before this one: index
    // 3 leads to 2.
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex - 1);
}

}  // namespace game
