/*
 * Checks that ResetGlobalFlags() gives the game's static members back the values they had when the
 * program started. everyFlag() lists them with closures that read and change the real variables,
 * readAll() records them once before the tests, and the test changes all of them, resets, and
 * compares by position. A static missing from the list goes unchecked, so a new flag needs an
 * entry there.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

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
#include "tests/support/GameTest.h"

namespace {

using namespace game;

// Values are read as double so that flags of different types fit into one list.
struct Flag {
    const char* name;
    std::function<double()> read;
    std::function<void()> dirty;  // moves it off whatever value it has
};

// The closures keep a reference to the variable, so it has to outlive them; static members do, a
// local might not.
template <class T>
Flag flag(const char* name, T& value) {
    // Nonzero becomes 0 and zero becomes 7, so the value always moves: 1 turns into 0, and a false
    // bool into true, since 7 converts to true.
    return {name, [&value] { return static_cast<double>(value); },
            [&value] { value = static_cast<T>(value ? 0 : 7); }};
}

// Each call builds the list in the same order, which is what lets the recorded values be matched
// to flags by index.
std::vector<Flag> everyFlag() {
    return {
        flag("pull_obj::count", pull_obj::count),
        flag("pull_obj::countbox", pull_obj::countbox),
        flag("GameControllerMain::TotalEnemies", GameControllerMain::TotalEnemies),
        flag("GameControllerMain::IsGameOver", GameControllerMain::IsGameOver),
        flag("CrocodileHandler::isbite", CrocodileHandler::isbite),
        flag("CrocodileHandler::isroundattack", CrocodileHandler::isroundattack),
        flag("CrocodileHandler::ismoveattack", CrocodileHandler::ismoveattack),
        flag("gangstermanger::islookat", gangstermanger::islookat),
        flag("flycontroller::up", flycontroller::up),
        flag("flycontroller::down", flycontroller::down),
        flag("flycontroller::left", flycontroller::left),
        flag("flycontroller::right", flycontroller::right),
        flag("flycontroller::up1", flycontroller::up1),
        flag("flycontroller::down1", flycontroller::down1),
        flag("ShootScript::isrobo", ShootScript::isrobo),
        flag("ShootScript::iscaractive", ShootScript::iscaractive),
        flag("ShootScript::isJetactive", ShootScript::isJetactive),
        flag("ShootScript::engineon1122", ShootScript::engineon1122),
        flag("LevelSelectionManager::levelnumber", LevelSelectionManager::levelnumber),
        flag("PlayerSelectionTranformation::PlayerCash", PlayerSelectionTranformation::PlayerCash),
        flag("PlayerSelectionTranformation::isreward", PlayerSelectionTranformation::isreward),
        flag("character_selection::isrewardedgiven", character_selection::isrewardedgiven),
        flag("PlayerEnter::count", PlayerEnter::count),
        flag("CarScript::ismove", CarScript::ismove),
        flag("CarScript1::ismove", CarScript1::ismove),
        flag("carcontrollerhandler::raceval", carcontrollerhandler::raceval),
        flag("carcontrollerhandler::steerval", carcontrollerhandler::steerval),
    };
}

std::vector<double> readAll() {
    std::vector<double> values;
    for (const Flag& f : everyFlag()) values.push_back(f.read());
    return values;
}

// Taken before any test runs: the flags are constant-initialised, so this sees the values that each
// class declares, not a copy of them.
const std::vector<double> kAtLaunch = readAll();

using GlobalFlags = testing_support::GameTest;

TEST_F(GlobalFlags, ResetPutsEveryFlagBackAtItsDeclaredStartValue) {
    const std::vector<Flag> flags = everyFlag();
    for (const Flag& f : flags) f.dirty();
    // Gives the reset an instance to drop, otherwise the check for a missing one further down
    // would prove nothing.
    AdsManager::EnsureInstance();
    // A flag that had not moved would pass the comparison after the reset without being reset, so
    // the test stops here if one still has its start value.
    for (size_t i = 0; i < flags.size(); ++i) ASSERT_NE(flags[i].read(), kAtLaunch[i]) << flags[i].name;

    ResetGlobalFlags();
    // Exact comparison is fine because both sides come from the same conversion to double.
    for (size_t i = 0; i < flags.size(); ++i) EXPECT_EQ(flags[i].read(), kAtLaunch[i]) << flags[i].name;
    EXPECT_FALSE(AdsManager::Instance()) << "no ad service until one is created";
    // The loop only compares with the recorded values; this one pins the start value itself, so
    // changing the declaration fails too.
    EXPECT_TRUE(ShootScript::isrobo) << "the game starts in robot form";
}

}  // namespace
