#include "game/menus/AirCombatMenu.h"

#include "game/menus/LevelSelectionManager.h"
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
    // The battle is no story level: its kills must not count toward level 1's or 2's targets.
    LevelSelectionManager::levelnumber = 0;
    engine::SceneManager::LoadScene(Scenes::AirCombat);
}

void AirCombatMenu::BackToMain() { engine::SceneManager::LoadScene(Scenes::MainMenu); }

}  // namespace game
