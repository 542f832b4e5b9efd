/*
 * Uses the stored Once value to decide whether the consent panel opens over a stopped game. Either
 * button closes the panel and sets the time scale back to 1, but Iaccept also saves the answer,
 * which the next Start reads.
 */
#include "game/menus/MainscreenManager.h"

#include "game/shared/PrefKeys.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

using engine::PlayerPrefs;
using engine::Time;

void MainscreenManager::describe(engine::Describe<MainscreenManager>& d) {
    d.field("Panel", &MainscreenManager::Panel);
    d.field("isGdprConsentGiven", &MainscreenManager::isGdprConsentGiven);
    d.method("Iaccept", &MainscreenManager::Iaccept);
    d.method("NotNowbtn", &MainscreenManager::NotNowbtn);
}

void MainscreenManager::Start() {
    // A key that was never stored reads as 0, so a first run counts as not accepted.
    if (PlayerPrefs::GetInt(PrefKeys::Once, 0) == 0) {
        Time::SetTimeScale(0);
        Panel->SetActive(true);
    } else {
        Panel->SetActive(false);
    }
}

void MainscreenManager::Iaccept() {
    Time::SetTimeScale(1);
    PlayerPrefs::SetInt(PrefKeys::Once, 1);
    Panel->SetActive(false);
}

// "Once" stays 0, so the panel returns at the next start of the screen.
void MainscreenManager::NotNowbtn() {
    Time::SetTimeScale(1);
    Panel->SetActive(false);
}

}  // namespace game
