#include "game/submarine/DivePause.h"

#include "game/shared/Scenes.h"
#include "game/submarine/SubmarineKeys.h"
#include "game/submarine/Weapons.h"
#include "platform/audio/AudioListener.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace game {

void DivePause::describe(engine::Describe<DivePause>& d) {
    d.field("pausePanel", &DivePause::pausePanel)
        .field("pauseButton", &DivePause::pauseButton)
        .field("keys", &DivePause::keys)
        .field("weapons", &DivePause::weapons)
        .method("Pause", &DivePause::Pause)
        .method("Resume", &DivePause::Resume)
        .method("MainMenu", &DivePause::MainMenu)
        .method("SubmarineMenu", &DivePause::SubmarineMenu);
}

void DivePause::Start() {
    isPaused = false;
    pausePanel->SetActive(false);
}

void DivePause::Pause() {
    if (isPaused) return;
    // A trigger held through the pause would fire again the moment time runs.
    weapons->StopFiring();
    // Its OnDisable also frees the captured mouse, so the panel can be clicked.
    keys->SetEnabled(false);
    engine::AudioListener::pause = true;
    engine::Time::SetTimeScale(0.0f);
    pausePanel->SetActive(true);
    pauseButton->SetActive(false);
    isPaused = true;
}

void DivePause::Resume() {
    if (!isPaused) return;
    engine::Time::SetTimeScale(1.0f);
    engine::AudioListener::pause = false;
    pausePanel->SetActive(false);
    pauseButton->SetActive(true);
    keys->SetEnabled(true);
    isPaused = false;
}

void DivePause::MainMenu() { leave(Scenes::MainMenu); }
void DivePause::SubmarineMenu() { leave(Scenes::SubmarineMenu); }

void DivePause::leave(const char* scene) {
    // The next screen must not start frozen or silent.
    engine::Time::SetTimeScale(1.0f);
    engine::AudioListener::pause = false;
    engine::SceneManager::LoadScene(scene);
}

}  // namespace game
