/*
 * Stateless button handlers for a small menu: each one passes straight to a scene load, the store
 * page or a quit, with no delay, loading cover or confirmation step in between, so a press takes
 * effect at once.
 */
#include "game/menus/MainMenu.h"

#include "game/shared/Scenes.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Application.h"
#include "platform/core/Describe.h"

namespace game {

void MainMenu::describe(engine::Describe<MainMenu>& d) {
    d.method("PlayGame", &MainMenu::PlayGame);
    d.method("FeedBack", &MainMenu::FeedBack);
    d.method("ExitGame", &MainMenu::ExitGame);
    d.method("BackToMain", &MainMenu::BackToMain);
}

void MainMenu::PlayGame() { engine::SceneManager::LoadScene(Scenes::Submarine); }

void MainMenu::FeedBack() { engine::Application::OpenURL(kStorePageURL); }

void MainMenu::ExitGame() { engine::Application::Quit(); }

void MainMenu::BackToMain() { engine::SceneManager::LoadScene(Scenes::MainMenu); }

}  // namespace game
