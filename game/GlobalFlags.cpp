/*
 * Writes start values into static members of the game's classes. Statics belong to the process and
 * not to a scene or an object, so without this call a second run in the same process would begin
 * with the counts and flags the first one left behind.
 */
#include "game/GlobalFlags.h"

#include "game/ads/AdsManager.h"
#include "game/combat/pull_obj.h"
#include "game/core/GameControllerMain.h"
#include "game/enemies/CrocodileHandler.h"
#include "game/enemies/gangstermanger.h"
#include "game/flight/flycontroller.h"
#include "game/forms/ShootScript.h"
#include "game/menus/LevelSelectionManager.h"
#include "game/menus/PlayerSelectionTranformation.h"
#include "game/menus/character_selection.h"
#include "game/missions/PlayerEnter.h"
#include "game/vehicles/CarScript.h"
#include "game/vehicles/CarScript1.h"
#include "game/vehicles/carcontrollerhandler.h"

namespace game {

void ResetGlobalFlags() {
    // Only empties the reference; the service object itself is not destroyed here. With it empty,
    // the next EnsureInstance creates a new service.
    AdsManager::SetInstance(nullptr);

    pull_obj::count = 0;
    pull_obj::countbox = 0;

    GameControllerMain::TotalEnemies = 0;
    GameControllerMain::IsGameOver = false;

    CrocodileHandler::isbite = false;
    CrocodileHandler::isroundattack = false;
    CrocodileHandler::ismoveattack = false;
    gangstermanger::islookat = false;

    flycontroller::up = false;
    flycontroller::down = false;
    flycontroller::left = false;
    flycontroller::right = false;
    flycontroller::up1 = false;
    flycontroller::down1 = false;

    // The one flag here that starts as true, so it must not be swept to false with the others.
    ShootScript::isrobo = true;
    ShootScript::iscaractive = false;
    ShootScript::isJetactive = false;
    ShootScript::engineon1122 = false;

    LevelSelectionManager::levelnumber = 0;
    PlayerSelectionTranformation::PlayerCash = 0;
    PlayerSelectionTranformation::isreward = false;
    character_selection::isrewardedgiven = false;

    PlayerEnter::count = 0;

    CarScript::ismove = false;
    CarScript1::ismove = false;
    carcontrollerhandler::raceval = 0.0f;
    carcontrollerhandler::steerval = 0.0f;
}

}  // namespace game
