#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

namespace engine {
class GameObject;
}

namespace game {

// The second main menu: play behind a loading cover, quit with a yes/no panel, rate.
class MainMenuManagerScript : public engine::Behaviour {
  public:
    static void describe(engine::Describe<MainMenuManagerScript>& d);

    engine::Ref<engine::Image> loadingImage;     // loading cover, default none
    engine::Ref<engine::GameObject> YesNoPanel;  // quit confirmation, default none
    engine::Ref<engine::GameObject> QuitButton;  // hidden while the confirmation shows, default none

    void SelectPlayerScene();
    void YesNoFunc();
    void No();
    void QuitGame();
    void MainMenu();
    void RateUs(std::string RateusURL);
};

}  // namespace game
