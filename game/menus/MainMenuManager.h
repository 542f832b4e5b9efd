#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

// The main menu: banner, play, more games, rate and exit with its confirmation.
class MainMenuManager : public engine::Behaviour {
  public:
    static void describe(engine::Describe<MainMenuManager>& d);

    std::string MoreAppsURL;               // web link of the more-games button, default empty
    std::string RateUsURL;                 // web link of the rate button, default empty
    engine::Ref<engine::GameObject> exit;  // the quit confirmation panel, default none

    void Start() override;
    void PlayGame();
    void LoadNextLevel();
    void exitbtn();
    void exitaction(int i);
    void MoreApps();
    void RateUs();
    void HowTo() {}
    void HowToBack() {}

  private:
    engine::Ref<engine::GameObject> ButtonClickSound;
};

}  // namespace game
