#pragma once

#include "platform/core/Behaviour.h"

namespace game {

// The submarine mode's small menu.
class MainMenu : public engine::Behaviour {
  public:
    static void describe(engine::Describe<MainMenu>& d);

    // The game's store page, opened by the feedback button.
    static constexpr const char* kStorePageURL = "https://ironshift.example/store";

    void PlayGame();
    void FeedBack();
    void ExitGame();
    void BackToMain();
};

}  // namespace game
