#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/GameControllerMain.h"
#include "game/enemies/carAi.h"
#include "game/forms/ShootScript.h"
#include "game/menus/LevelSelectionManager.h"
#include "game/shared/PrefKeys.h"
#include "game/vehicles/CarScript.h"
#include "platform/character/HitCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/bot/Bot.h"
#include "tests/support/GameTest.h"

namespace {

using engine::Vector3;
using game::PrefKeys::EnemiesCount;
using game::PrefKeys::LevelRequested;

// The bot on the shipped content, from a fresh save (an in-memory store) with the fixed seed.
class BotPlays : public testing_support::GameTest {
  protected:
    BotPlays() : GameTest(engine::EngineOptions{.contentRoot = IRONSHIFT_CONTENT_DIR, .seed = bot::kSeed}) {}

    std::string errors() const {
        std::string out;
        for (const auto& line : errorLines()) out += line + "\n";
        return out;
    }
    float flat(Vector3 a, Vector3 b) const { return Vector3(a.x - b.x, 0, a.z - b.z).magnitude(); }

    bot::Bot player{engine()};
};

TEST_F(BotPlays, FromAFreshSaveIntoLevelOneAndOutThroughThePauseMenu) {
    ASSERT_TRUE(player.launch());
    EXPECT_EQ(player.scene(), "Splash");
    std::string objective;
    ASSERT_TRUE(player.enterLevel(1, &objective));
    EXPECT_NE(objective.find("destroy 5 targets"), std::string::npos) << objective;
    EXPECT_EQ(game::LevelSelectionManager::levelnumber, 1);
    EXPECT_EQ(player.saved(game::PrefKeys::Once), 1) << "the consent was accepted";
    EXPECT_EQ(player.saved(game::PrefKeys::SelectedPlayer), 0) << "the free robot";
    EXPECT_TRUE(game::ShootScript::isrobo);
    EXPECT_LT(player.elapsed(), 20.0) << "the front end takes its covers' time, not more";

    ASSERT_TRUE(player.leaveLevelByPauseMenu());
    EXPECT_EQ(player.scene(), "MainMenu");
    EXPECT_FALSE(player.shown("Canvas/ConsentPanel")) << "answered once, for good";
    EXPECT_EQ(player.saved(LevelRequested), 0) << "leaving wins nothing";

    // And in again, as a returning player would: the menu goes straight to the garage.
    ASSERT_TRUE(player.enterLevel(1));
    EXPECT_EQ(player.scene(), "Level");
    EXPECT_EQ(errors(), "");
}

// On foot about the lot: around the kerb to the targets, a shot at each until it is gone, then to the
// car gate, into the car and down the road.
TEST_F(BotPlays, WalksTheLotShootsTheMetalTargetsThenDrivesFromTheCarGate) {
    ASSERT_TRUE(player.launch());
    ASSERT_TRUE(player.enterLevel(1));
    ASSERT_TRUE(player.walkPath({{-7, 0, 3}, {-7, 0, 12}, {0, 0, 12}}, 15.0));
    EXPECT_LT(flat(player.robot().position(), {0, 0, 12}), 1.0f);

    const std::vector<std::string> targets = {"TestLot/MetalTarget0", "TestLot/MetalTarget1",
                                              "TestLot/MetalTarget2"};
    int counted = 0;
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        ASSERT_TRUE(player.shootUntilGone(target, 6.0));
        ++counted;
        EXPECT_EQ(engine::HitCounter::count, counted) << "the hit counter moved";
        EXPECT_EQ(player.saved(EnemiesCount), counted);
    }

    player.jump();
    player.punch();
    ASSERT_TRUE(player.walkPath({{-7, 0, 3}, {-7, 0, -3}, {-36, 0, -3}, {-42, 0, -15}}, 30.0));
    EXPECT_TRUE(player.shown("Canvas/Objectives/Planes")) << "the gate showed its objective";
    EXPECT_FALSE(player.shown("CarGate")) << "the gate is used up";

    ASSERT_TRUE(player.faceHeading(90.0f));
    ASSERT_TRUE(player.toCar());
    engine::Transform* car = player.car();
    ASSERT_NE(car, nullptr);
    ASSERT_TRUE(player.drivePath({{-30, 0, -15}, {0, 0, -15}}, 20.0));
    EXPECT_LT(flat(car->position(), {0, 0, -15}), 6.0f);
    EXPECT_EQ(errors(), "");
}

// Out of the world by car: the boundary ends the level.
TEST_F(BotPlays, DrivingOutOfTheWorldLosesTheLevel) {
    ASSERT_TRUE(player.launch());
    ASSERT_TRUE(player.enterLevel(1));
    ASSERT_TRUE(player.faceHeading(180.0f));
    ASSERT_TRUE(player.toCar());
    ASSERT_TRUE(player.driveTo({9, 0, -10}, 10.0, 4.0f, true));
    ASSERT_TRUE(player.driveTo({9, 0, -250}, 30.0, 4.0f, true));
    EXPECT_FALSE(player.shown("Canvas/LosePanel")) << "not yet: the boundary is further";
    player.hold(engine::KeyCode::W);
    ASSERT_TRUE(player.waitForLosePanel(10.0));
    player.releaseAll();
    EXPECT_TRUE(player.shown("Canvas/LosePanel/Box/Restart"));
    EXPECT_EQ(player.saved(LevelRequested), 0);
}

// Parked in the enemy car's range, the car is shot to pieces and the level is lost.
TEST_F(BotPlays, ParkingInTheEnemyCarsRangeLosesTheLevelThroughTheCarsHealth) {
    // A returning player with level 4 open. The kill target is what the level's own controller gives
    // level 4; until that controller is in the scene, the test gives it, as the flow tests do.
    engine::PlayerPrefs::SetInt(LevelRequested, 3);
    game::GameControllerMain::TotalEnemies = 10;
    ASSERT_TRUE(player.launch());
    ASSERT_TRUE(player.enterLevel(4));
    ASSERT_TRUE(player.faceHeading(180.0f));
    ASSERT_TRUE(player.toCar());
    ASSERT_TRUE(player.driveTo({-12, 0, -24}, 15.0));
    const engine::GameObject* enemy = player.find("TestLot/EnemyCar");
    ASSERT_NE(enemy, nullptr);
    ASSERT_TRUE(player.waitFor("the enemy car to wake", 5.0,
                               [&] { return enemy->GetComponent<game::carAi>()->enabled(); }));
    ASSERT_TRUE(player.waitForLosePanel(90.0));
    EXPECT_TRUE(player.car()->GetComponent<game::CarScript>()->IsDead);
    EXPECT_TRUE(game::GameControllerMain::IsGameOver);
    EXPECT_EQ(player.saved(LevelRequested), 3) << "a lost level opens nothing";
}

}  // namespace
