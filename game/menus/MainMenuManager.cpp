/*
 * Handles the main menu's buttons after Start has shown the banner, found the click sound object
 * and cleared any leftover pause. Quitting takes two steps: exitbtn shows an interstitial and
 * opens the panel, then exitaction acts on the answer.
 */
#include "game/menus/MainMenuManager.h"

#include "game/ads/AdsManager.h"
#include "game/shared/ButtonClick.h"
#include "game/shared/Scenes.h"
#include "platform/audio/AudioListener.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Application.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace game {

using engine::SceneManager;

void MainMenuManager::describe(engine::Describe<MainMenuManager>& d) {
    d.field("MoreAppsURL", &MainMenuManager::MoreAppsURL);
    d.field("RateUsURL", &MainMenuManager::RateUsURL);
    d.field("exit", &MainMenuManager::exit);
    d.method("PlayGame", &MainMenuManager::PlayGame);
    d.method("LoadNextLevel", &MainMenuManager::LoadNextLevel);
    d.method("exitbtn", &MainMenuManager::exitbtn);
    d.method("exitaction", &MainMenuManager::exitaction);
    d.method("MoreApps", &MainMenuManager::MoreApps);
    d.method("RateUs", &MainMenuManager::RateUs);
    d.method("HowTo", &MainMenuManager::HowTo);
    d.method("HowToBack", &MainMenuManager::HowToBack);
}

void MainMenuManager::Start() {
    AdsManager::Instance()->ShowBanner();
    ButtonClickSound = FindClickObject();
    // Audio pause and time scale are global, so a scene left while paused would otherwise pass
    // both on to the menu.
    engine::AudioListener::pause = false;
    engine::Time::SetTimeScale(1);
}

void MainMenuManager::PlayGame() {
    PlayClick(ButtonClickSound);
    // Loads whichever scene follows this one in build order: from index 1 it loads index 2.
    // Reordering the scenes changes where play leads.
    SceneManager::LoadScene(SceneManager::GetActiveScene().buildIndex + 1);
}

void MainMenuManager::LoadNextLevel() { SceneManager::LoadScene(Scenes::MainMenuIndex); }

void MainMenuManager::exitbtn() {
    AdsManager::Instance()->ShowInterstitial();
    exit->SetActive(true);
}

// The answer arrives as a number: 1 quits, 0 closes the panel, and other values do nothing.
void MainMenuManager::exitaction(int i) {
    if (i == 1) {
        engine::Application::Quit();
    } else if (i == 0) {
        exit->SetActive(false);
    }
}

void MainMenuManager::MoreApps() {
    PlayClick(ButtonClickSound);
    engine::Application::OpenURL(MoreAppsURL);
}

void MainMenuManager::RateUs() {
    PlayClick(ButtonClickSound);
    engine::Application::OpenURL(RateUsURL);
}

}  // namespace game
