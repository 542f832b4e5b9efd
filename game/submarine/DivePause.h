#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class SubmarineKeys;
class Weapons;

// The dive's pause: the HUD's pause button (and Escape) stops time, sound and the keys behind a
// panel that resumes the dive or leaves it for the main menu or the submarine menu.
class DivePause : public engine::Behaviour {
  public:
    static void describe(engine::Describe<DivePause>& d);

    engine::Ref<engine::GameObject> pausePanel;   // shown while paused, default none
    engine::Ref<engine::GameObject> pauseButton;  // hidden while paused, default none
    engine::Ref<SubmarineKeys> keys;              // off while paused, default none
    engine::Ref<Weapons> weapons;                 // stops firing on pause, default none

    bool isPaused = false;

    void Start() override;

    void Pause();
    void Resume();
    void MainMenu();
    void SubmarineMenu();

  private:
    void leave(const char* scene);
};

}  // namespace game
