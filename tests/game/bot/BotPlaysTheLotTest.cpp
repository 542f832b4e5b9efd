#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/core/GameControllerMain.h"
#include "game/enemies/TorpedoController.h"
#include "game/enemies/carAi.h"
#include "game/forms/ShootScript.h"
#include "game/menus/LevelSelectionManager.h"
#include "game/shared/PrefKeys.h"
#include "game/vehicles/CarScript.h"
#include "platform/character/HitCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/bot/Bot.h"
#include "tests/support/GameGlobals.h"
#include "tests/support/GameTest.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Vector3;
using game::PrefKeys::EnemiesCount;
using game::PrefKeys::LevelRequested;

// The bot on the shipped content, from a fresh save (an in-memory store) with the fixed seed.
class BotPlays : public testing_support::GameTest {
  protected:
    static engine::EngineOptions options() {
        return engine::EngineOptions{.contentRoot = IRONSHIFT_CONTENT_DIR, .seed = bot::kSeed};
    }
    BotPlays() : GameTest(options()) {}
    // A returning player who has won the levels before this one.
    static void openUpTo(int level) { engine::PlayerPrefs::SetInt(LevelRequested, level - 1); }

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

// On foot about the plaza of level 10: around the kerb to the targets, a shot at each until it is
// gone, then into the car and down the road.
TEST_F(BotPlays, WalksThePlazaShootsTheMetalTargetsThenDrives) {
    openUpTo(10);
    ASSERT_TRUE(player.launch());
    ASSERT_TRUE(player.enterLevel(10));
    ASSERT_TRUE(player.walkPath({{-7, 0, 3}, {-7, 0, 12}, {0, 0, 12}}, 15.0));
    EXPECT_LT(flat(player.robot().position(), {0, 0, 12}), 1.0f);

    const std::vector<std::string> targets = {"Levels/Level10/MetalTarget0", "Levels/Level10/MetalTarget1",
                                              "Levels/Level10/MetalTarget2"};
    int counted = 0;
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        ASSERT_TRUE(player.shootUntilGone(target, 6.0));
        ++counted;
        EXPECT_EQ(engine::HitCounter::count, counted) << "the hit counter moved";
        EXPECT_EQ(player.saved(EnemiesCount), counted);
    }

    const float standing = player.robot().position().y;
    player.jump();
    float top = standing;
    for (int i = 0; i < 30; ++i) {
        player.step();
        top = std::max(top, player.robot().position().y);
    }
    EXPECT_GT(top, standing + 0.8f) << "the Jump button jumps";
    player.idle(1.5);
    player.punch();
    EXPECT_EQ(player.saved(game::PrefKeys::PlayerHit), 1) << "the Punch button punches";
    ASSERT_TRUE(player.walkPath({{-7, 0, 3}, {-7, 0, -3}, {-36, 0, -3}, {-42, 0, -15}}, 30.0));
    ASSERT_TRUE(player.faceHeading(90.0f));
    ASSERT_TRUE(player.toCar());
    engine::Transform* car = player.car();
    ASSERT_NE(car, nullptr);
    ASSERT_TRUE(player.drivePath({{-30, 0, -15}, {0, 0, -15}}, 20.0));
    EXPECT_LT(flat(car->position(), {0, 0, -15}), 6.0f);
    EXPECT_EQ(errors(), "");
}

// The city's wall holds cars and the robot in; only the jet flies over it, out of the world.
TEST_F(BotPlays, FlyingOutOfTheWorldLosesTheLevel) {
    openUpTo(4);
    ASSERT_TRUE(player.launch());
    ASSERT_TRUE(player.enterLevel(4));
    ASSERT_TRUE(player.toJet());
    ASSERT_TRUE(player.takeOff(25.0f));
    ASSERT_TRUE(player.flyTo({0, 40, 240}, 30.0, 20.0f));
    EXPECT_FALSE(player.shown("LevelPanels/LosePanel")) << "not yet: the boundary is further";
    ASSERT_TRUE(player.waitForLosePanel(15.0)) << "flying on north, over the wall";
    player.releaseAll();
    EXPECT_TRUE(player.shown("LevelPanels/LosePanel/Box/Restart"));
    EXPECT_EQ(player.saved(LevelRequested), 3);
}

// Parked in the enemy car's range, the car is shot to pieces and the level is lost.
TEST_F(BotPlays, ParkingInTheEnemyCarsRangeLosesTheLevelThroughTheCarsHealth) {
    openUpTo(10);
    ASSERT_TRUE(player.launch());
    ASSERT_TRUE(player.enterLevel(10));
    ASSERT_TRUE(player.faceHeading(180.0f));
    ASSERT_TRUE(player.toCar());
    ASSERT_TRUE(player.driveTo({-12, 0, -24}, 15.0));
    const engine::GameObject* enemy = player.find("Levels/Level10/EnemyCar");
    ASSERT_NE(enemy, nullptr);
    ASSERT_TRUE(player.waitFor("the enemy car to wake", 5.0,
                               [&] { return enemy->GetComponent<game::carAi>()->enabled(); }));
    ASSERT_TRUE(player.waitForLosePanel(90.0));
    EXPECT_TRUE(player.car()->GetComponent<game::CarScript>()->IsDead);
    EXPECT_TRUE(game::GameControllerMain::IsGameOver);
    EXPECT_EQ(player.saved(LevelRequested), 9) << "a lost level opens nothing";
}

// Up in the jet, across the lot to a point in the air, a shot from each wing, and down again as the
// robot.
TEST_F(BotPlays, TheJetTakesOffFliesToAPointFiresAndTurnsBackIntoTheRobot) {
    openUpTo(4);
    ASSERT_TRUE(player.launch());
    ASSERT_TRUE(player.enterLevel(4));
    ASSERT_TRUE(player.toJet());
    const float ground = player.jet()->position().y;
    ASSERT_TRUE(player.takeOff(15.0f));
    EXPECT_GE(player.jet()->position().y, ground + 15.0f);

    const Vector3 point{-100, 30, 100};
    ASSERT_TRUE(player.flyTo(point, 20.0, 20.0f));
    EXPECT_LT(flat(player.jet()->position(), point), 20.0f);
    EXPECT_NEAR(player.jet()->position().y, point.y, 8.0f);

    // Torpedoes in flight near the jet: its own, not an enemy's far off.
    const auto torpedoes = [&] {
        int n = 0;
        for (const game::TorpedoController* t : engine::Object::FindObjectsOfType<game::TorpedoController>())
            n += (t->transform().position() - player.jet()->position()).magnitude() < 10.0f ? 1 : 0;
        return n;
    };
    const int before = torpedoes();
    player.jetFire();
    EXPECT_EQ(torpedoes(), before + 2) << "one from each wing";

    ASSERT_TRUE(player.jetToRobot());
    EXPECT_FALSE(player.shown("Airjet"));
    EXPECT_EQ(errors(), "");
}

// The on-screen pedals and wheel drive the car as the keys do: off the start facing south, a bend
// to the right to reach each point (straight on misses both), and the reverse pedal stops it there.
TEST_F(BotPlays, TheOnScreenPedalsAndWheelDriveTheCarToAPoint) {
    openUpTo(4);
    ASSERT_TRUE(player.launch());
    ASSERT_TRUE(player.enterLevel(4));
    ASSERT_TRUE(player.faceHeading(180.0f));
    ASSERT_TRUE(player.toCar());
    ASSERT_TRUE(player.driveToByTouch({-10, 0, -15}, 15.0));
    ASSERT_TRUE(player.driveToByTouch({-30, 0, -10}, 15.0));
    EXPECT_LT(flat(player.car()->position(), {-30, 0, -10}), 8.0f) << "stopped near the point";
    EXPECT_EQ(errors(), "");
}

// The plaza's targets and a drive as a level script: the form a level designer writes.
bot::LevelScript lotScript() {
    using bot::Bot;
    bot::LevelScript script;
    script.level = 10;
    script.timeLimit = 90.0;
    script.steps = {
        {"round the kerb",
         [](Bot& b) {
             return b.walkPath({{-7, 0, 3}, {-7, 0, 12}, {0, 0, 12}}, 15.0);
         }},
        {"shoot target 0", [](Bot& b) { return b.shootUntilGone("Levels/Level10/MetalTarget0", 6.0); }},
        {"shoot target 1", [](Bot& b) { return b.shootUntilGone("Levels/Level10/MetalTarget1", 6.0); }},
        {"to the road",
         [](Bot& b) {
             return b.walkPath({{-7, 0, 3}, {-7, 0, -3}, {-36, 0, -3}, {-42, 0, -15}}, 30.0);
         }},
        {"face east", [](Bot& b) { return b.faceHeading(90.0f); }},
        {"into the car", [](Bot& b) { return b.toCar(); }},
        {"down the road",
         [](Bot& b) {
             return b.drivePath({{-30, 0, -15}, {0, 0, -15}}, 20.0);
         }},
    };
    return script;
}

struct Trace {
    double elapsed = 0;
    int counted = 0;
    Vector3 robot;
    Vector3 car;
};

Trace playLot(bot::Bot& player) {
    engine::PlayerPrefs::SetInt(LevelRequested, 9);
    EXPECT_TRUE(player.launch());
    EXPECT_TRUE(bot::play(player, lotScript()));
    Trace trace;
    trace.elapsed = player.elapsed();
    trace.counted = engine::HitCounter::count;
    trace.robot = player.robot().position();
    if (player.car() != nullptr) trace.car = player.car()->position();
    return trace;
}

// Same seed, same step, same script: the same game, to the last bit of every position.
TEST_F(BotPlays, TheSameScriptPlaysTheSameGameTwice) {
    const Trace first = playLot(player);
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(first.counted, 2);

    engine_.reset();
    testing_support::ResetGameGlobals();
    engine_ = testing_support::startEngine(options());
    bot::Bot again(engine());
    const Trace second = playLot(again);
    EXPECT_EQ(second.elapsed, first.elapsed);
    EXPECT_EQ(second.counted, first.counted);
    EXPECT_EQ(second.robot, first.robot);
    EXPECT_EQ(second.car, first.car);
}

// Every failure a statement adds, one line each, held back from the test.
std::string failuresOf(const std::function<void()>& statement) {
    ::testing::TestPartResultArray results;
    {
        const ::testing::ScopedFakeTestPartResultReporter reporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        statement();
    }
    std::string all;
    for (int i = 0; i < results.size(); ++i)
        all += std::string(results.GetTestPartResult(i).message()) + "\n";
    return all;
}

// A script that cannot go on says where: the skill names what it waited for, the script its step.
TEST_F(BotPlays, AStuckRunNamesTheStepWhatItWaitedForAndWhereItStands) {
    openUpTo(10);
    ASSERT_TRUE(player.launch());
    bot::LevelScript script;
    script.level = 10;
    script.steps = {{"restart from the lose panel",
                     [](bot::Bot& b) { return b.tapWhenShown("LevelPanels/LosePanel/Box/Restart", 1.0); }}};
    const std::string stuck = failuresOf([&] { EXPECT_FALSE(bot::play(player, script)); });
    EXPECT_NE(stuck.find("waited 1 s of game time for LevelPanels/LosePanel/Box/Restart to take a tap"),
              std::string::npos)
        << stuck;
    EXPECT_NE(stuck.find("level 10 stopped at step 'restart from the lose panel'"), std::string::npos)
        << stuck;

    ASSERT_TRUE(player.leaveLevelByPauseMenu());
    script.timeLimit = 0.5;
    script.steps = {{"stand about", [](bot::Bot& b) {
                         b.idle(1.0);
                         return true;
                     }}};
    const std::string late = failuresOf([&] { EXPECT_FALSE(bot::play(player, script)); });
    EXPECT_NE(late.find("ran past its limit of 0.5 s at step 'stand about'"), std::string::npos) << late;

    // Walked straight at a target's board, the robot stands against it: stuck, long before the limit.
    ASSERT_TRUE(player.walkPath({{-7, 0, 3}, {-7, 0, 12}, {0, 0, 12}}, 15.0));
    const double start = player.elapsed();
    const std::string blocked = failuresOf([&] { EXPECT_FALSE(player.walkTo({0, 0, 22}, 30.0)); });
    EXPECT_NE(blocked.find("the robot is stuck at"), std::string::npos) << blocked;
    EXPECT_NE(blocked.find("on its way to (0, 0, 22)"), std::string::npos) << blocked;
    EXPECT_LT(player.elapsed() - start, 10.0);
}

}  // namespace
