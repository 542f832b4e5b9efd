#include "game/menus/AirCombatMenu.h"

#include "game/shared/Scenes.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Describe.h"
#include "platform/core/Time.h"

namespace game {

void AirCombatMenu::describe(engine::Describe<AirCombatMenu>& d) {
    d.method("OpenMenu", &AirCombatMenu::OpenMenu)
        .method("PlayGame", &AirCombatMenu::PlayGame)
        .method("BackToMain", &AirCombatMenu::BackToMain);
}

void AirCombatMenu::OpenMenu() { engine::SceneManager::LoadScene(Scenes::Mainmenu); }

void AirCombatMenu::PlayGame() {
    // A battle left from its pause screen may have stopped time.
    engine::Time::SetTimeScale(1.0f);
    engine::SceneManager::LoadScene(Scenes::AirCombat);
}

void AirCombatMenu::BackToMain() { engine::SceneManager::LoadScene(Scenes::MainMenu); }

}  // namespace game
