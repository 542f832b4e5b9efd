#pragma once

#include "platform/core/Behaviour.h"

namespace game {

// The game-over screen's account of the dive: its text shows the run's "GamePoints"; its buttons
// dive again (the submarine menu) or go back to the main menu.
class RunScore : public engine::Behaviour {
  public:
    static void describe(engine::Describe<RunScore>& d);

    void DiveAgain();
    void ToMainMenu();

    void Start() override;
};

}  // namespace game
