#pragma once

#include "platform/core/Behaviour.h"

namespace game {

// The game-over screen's account of the dive: its text shows the run's "GamePoints".
class RunScore : public engine::Behaviour {
  public:
    static void describe(engine::Describe<RunScore>& d);

    void Start() override;
};

// Buttons into and out of the submarine mode: its menu, and the main menu.
class SubmarineNavigation : public engine::Behaviour {
  public:
    static void describe(engine::Describe<SubmarineNavigation>& d);

    void OpenSubmarineMenu();
    void OpenMainMenu();
};

}  // namespace game
