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

void RunScore::describe(engine::Describe<RunScore>& d) {
    d.method("DiveAgain", &RunScore::DiveAgain).method("ToMainMenu", &RunScore::ToMainMenu);
}

void RunScore::Start() {
    engine::Time::SetTimeScale(1.0f);
    engine::Ref<engine::Text>(GetComponent<engine::Text>())->text =
        "Score : " + std::to_string(engine::PlayerPrefs::GetInt(PrefKeys::GamePoints, 0));
}

void RunScore::DiveAgain() { engine::SceneManager::LoadScene(Scenes::SubmarineMenu); }
void RunScore::ToMainMenu() { engine::SceneManager::LoadScene(Scenes::MainMenu); }

}  // namespace game
