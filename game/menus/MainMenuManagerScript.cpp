/*
 * Handles a menu in which the quit button and the quit question take turns: YesNoFunc shows the
 * panel and hides the button, No reverses both, and QuitGame ends the application. The other
 * handlers load a scene or open a link directly.
 */
#include "game/menus/MainMenuManagerScript.h"

#include "game/shared/Scenes.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Application.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"

namespace game {

void MainMenuManagerScript::describe(engine::Describe<MainMenuManagerScript>& d) {
    d.field("loadingImage", &MainMenuManagerScript::loadingImage);
    d.field("YesNoPanel", &MainMenuManagerScript::YesNoPanel);
    d.field("QuitButton", &MainMenuManagerScript::QuitButton);
    d.method("SelectPlayerScene", &MainMenuManagerScript::SelectPlayerScene);
    d.method("YesNoFunc", &MainMenuManagerScript::YesNoFunc);
    d.method("No", &MainMenuManagerScript::No);
    d.method("QuitGame", &MainMenuManagerScript::QuitGame);
    d.method("MainMenu", &MainMenuManagerScript::MainMenu);
    d.method("RateUs", &MainMenuManagerScript::RateUs);
}

void MainMenuManagerScript::SelectPlayerScene() {
    // The reference is to an Image component, so it is the object carrying it that gets activated.
    // This comes before the load request so that the cover is already on.
    loadingImage->gameObject().SetActive(true);
    engine::SceneManager::LoadScene(Scenes::PlayerSelection);
}

void MainMenuManagerScript::YesNoFunc() {
    YesNoPanel->SetActive(true);
    QuitButton->SetActive(false);
}

void MainMenuManagerScript::No() {
    YesNoPanel->SetActive(false);
    QuitButton->SetActive(true);
}

void MainMenuManagerScript::QuitGame() { engine::Application::Quit(); }

void MainMenuManagerScript::MainMenu() { engine::SceneManager::LoadScene(Scenes::FirstIndex); }

// The link comes in as the argument, so it is chosen by the caller and not held in a field.
void MainMenuManagerScript::RateUs(std::string RateusURL) { engine::Application::OpenURL(RateusURL); }

}  // namespace game
