/*
 * Shows the stored run score as text when its screen starts, and gives the menu buttons their
 * scene changes.
 */
#include "game/submarine/RunScore.h"

#include <string>

#include "game/shared/PrefKeys.h"
#include "game/shared/Scenes.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Describe.h"
#include "platform/core/Ref.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"

namespace game {

void RunScore::describe(engine::Describe<RunScore>&) {}

void SubmarineNavigation::describe(engine::Describe<SubmarineNavigation>& d) {
    d.method("OpenSubmarineMenu", &SubmarineNavigation::OpenSubmarineMenu)
        .method("OpenMainMenu", &SubmarineNavigation::OpenMainMenu);
}

void RunScore::Start() {
    // Time scale outlasts a scene change, so a run that ended slowed or paused would otherwise
    // leave this screen the same way.
    engine::Time::SetTimeScale(1.0f);
    // Needs a Text on the same object. With no stored points it reads "Score : 0".
    engine::Ref<engine::Text>(GetComponent<engine::Text>())->text =
        "Score : " + std::to_string(engine::PlayerPrefs::GetInt(PrefKeys::GamePoints, 0));
}

void SubmarineNavigation::OpenSubmarineMenu() { engine::SceneManager::LoadScene(Scenes::SubmarineMenu); }
void SubmarineNavigation::OpenMainMenu() { engine::SceneManager::LoadScene(Scenes::MainMenu); }

}  // namespace game
