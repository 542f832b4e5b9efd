#pragma once

#include "platform/core/Behaviour.h"

namespace game {

// The way into the air-combat mode and around its small menu: the main menu's AIR COMBAT button
// opens the menu, whose buttons start the battle or go back to the main menu.
class AirCombatMenu : public engine::Behaviour {
  public:
    static void describe(engine::Describe<AirCombatMenu>& d);

    void OpenMenu();
    void PlayGame();
    void BackToMain();
};

}  // namespace game
