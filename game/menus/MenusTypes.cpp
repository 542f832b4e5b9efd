/*
 * Ties each menu behaviour class to a text name in the type registry, then gives the ad service
 * the function that claims a reward. What is handed over is a function's address, not an object,
 * so no garage screen has to exist when this runs.
 */
#include "game/menus/MenusTypes.h"
#include "game/menus/AirCombatMenu.h"

#include "game/ads/AdsManager.h"
#include "game/menus/AirCombatMenu.h"
#include "game/menus/LevelSelectionManager.h"
#include "game/menus/LoadingBarHandler.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MainMenuManager.h"
#include "game/menus/MainMenuManagerScript.h"
#include "game/menus/MainscreenManager.h"
#include "game/menus/PlayerSelectionTranformation.h"
#include "game/menus/SettingsPanel.h"
#include "game/menus/SplashScreen.h"
#include "game/menus/character_selection.h"
#include "game/menus/charactermanager.h"
#include "platform/core/Describe.h"
#include "platform/core/TypeRegistry.h"

namespace game {

// The names are plain text, independent of the class names: renaming a class leaves its registered
// name as it was. A behaviour added to this group needs its own line here and its header included
// above.
void registerMenusTypes(engine::TypeRegistry& registry) {
    registry.add<MainscreenManager>("MainscreenManager");
    registry.add<MainMenuManager>("MainMenuManager");
    registry.add<MainMenuManagerScript>("MainMenuManagerScript");
    registry.add<MainMenu>("MainMenu");
    registry.add<AirCombatMenu>("AirCombatMenu");
    registry.add<LoadingBarHandler>("LoadingBarHandler");
    registry.add<SplashScreen>("SplashScreen");
    registry.add<charactermanager>("charactermanager");
    registry.add<LevelSelectionManager>("LevelSelectionManager");
    registry.add<PlayerSelectionTranformation>("PlayerSelectionTranformation");
    registry.add<character_selection>("character_selection");
    registry.add<SettingsPanel>("SettingsPanel");
    // The second garage is the one screen whose rewarded ad pays cash.
    AdsManager::SetRewardClaim(&character_selection::TakeRewardClaim);
}

}  // namespace game
