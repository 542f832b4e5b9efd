#include "game/menus/MenusTypes.h"

#include "game/core/LevelSelectionManager.h"
#include "game/core/PlayerSelectionTranformation.h"
#include "game/core/character_selection.h"
#include "game/menus/LoadingBarHandler.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MainMenuManager.h"
#include "game/menus/MainMenuManagerScript.h"
#include "game/menus/MainscreenManager.h"
#include "game/menus/SplashScreen.h"
#include "game/menus/charactermanager.h"
#include "game/menus/objectivemanager.h"
#include "platform/core/Describe.h"
#include "platform/core/TypeRegistry.h"

namespace game {

void registerMenusTypes(engine::TypeRegistry& registry) {
    registry.add<MainscreenManager>("MainscreenManager");
    registry.add<MainMenuManager>("MainMenuManager");
    registry.add<MainMenuManagerScript>("MainMenuManagerScript");
    registry.add<MainMenu>("MainMenu");
    registry.add<LoadingBarHandler>("LoadingBarHandler");
    registry.add<objectivemanager>("objectivemanager");
    registry.add<SplashScreen>("SplashScreen");
    registry.add<charactermanager>("charactermanager");
    // Front-end behaviours whose classes own global flags, so they live in game/core.
    registry.add<LevelSelectionManager>("LevelSelectionManager");
    registry.add<PlayerSelectionTranformation>("PlayerSelectionTranformation");
    registry.add<character_selection>("character_selection");
}

}  // namespace game
