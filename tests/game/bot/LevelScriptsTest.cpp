#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/enemies/TorpedoController.h"
#include "game/shared/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Vector3.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/game/bot/Bot.h"
#include "tests/support/GameTest.h"

namespace {

using bot::Bot;
using engine::Vector3;
using game::PrefKeys::LevelRequested;

// One step of a script.
bot::LevelScript::Step step(std::string what, std::function<bool(Bot&)> act) {
    return {std::move(what), std::move(act)};
}

// Presses a mission panel's OK once its message has typed itself out.
bot::LevelScript::Step ok(const std::string& panel, double limit = 15.0) {
    return step("OK on " + panel, [panel, limit](Bot& b) { return b.pressOk(panel + "/Box/OK", limit); });
}

bot::LevelScript::Step walk(std::string what, std::vector<Vector3> path, double limit) {
    return step(std::move(what), [path, limit](Bot& b) { return b.walkPath(path, limit); });
}

bot::LevelScript::Step won(bool complete = true) {
    return step("the level is won", [complete](Bot& b) {
        return b.waitFor("the complete panel", 6.0,
                         [&b, complete] { return b.shown("LevelPanels/CompletePanel") == complete; });
    });
}

// Level 1: the briefing, the footsteps to the range, five targets, out to the car gate, the car and
// five boxes.
bot::LevelScript levelOne() {
    const std::string kit = "Levels/Level1/Mission";
    bot::LevelScript script;
    script.level = 1;
    script.timeLimit = 240.0;
    script.steps = {
        ok(kit + "/IntroPanel"),
        walk("to the mission point", {{10, 0, 4}}, 10.0),
        walk("along the footsteps into the range", {{12, 0, 9}, {14, 0, 17}, {14, 0, 25}}, 20.0),
    };
    for (int i = 0; i < 5; ++i) {
        const std::string target = "Levels/Level1/Targets/Target" + std::to_string(i);
        script.steps.push_back(
            step("shoot " + target, [target](Bot& b) { return b.shootUntilGone(target, 8.0); }));
    }
    script.steps.push_back(ok(kit + "/PassedPanel"));
    script.steps.push_back(
        walk("out of the range to the car gate", {{14, 0, 17}, {6, 0, -4}, {-14, 0, -12}}, 30.0));
    script.steps.push_back(ok(kit + "/CarPanel"));
    script.steps.push_back(step("face the boxes", [](Bot& b) { return b.faceHeading(180.0f); }));
    script.steps.push_back(step("into the car", [](Bot& b) { return b.toCar(); }));
    // Each box in turn: drive at it until it is close ahead, fire until it burns down, then back
    // away north to turn toward the next one.
    for (int box : {2, 1, 0, 3, 4}) {
        const std::string path = "Levels/Level1/Boxes/Box" + std::to_string(box);
        script.steps.push_back(step("drive at " + path, [path](Bot& b) {
            return b.driveTo(b.find(path)->transform().position(), 25.0, 12.0f);
        }));
        script.steps.push_back(
            step("fire at " + path, [path](Bot& b) { return b.carFireUntilGone(path, 15.0); }));
        script.steps.push_back(step("back away", [](Bot& b) {
            b.holdFor(engine::KeyCode::S, 2.0);
            return b.stopCar();
        }));
    }
    script.steps.push_back(won());
    return script;
}

// The bot on the shipped content, from a fresh save, with the fixed seed.
class BotLevels : public testing_support::GameTest {
  protected:
    static engine::EngineOptions options() {
        return engine::EngineOptions{.contentRoot = IRONSHIFT_CONTENT_DIR, .seed = bot::kSeed};
    }
    BotLevels() : GameTest(options()) {}

    Bot player{engine()};
};

TEST_F(BotLevels, LevelOne) {
    ASSERT_TRUE(player.launch());
    ASSERT_TRUE(bot::play(player, levelOne()));
    EXPECT_EQ(player.saved(LevelRequested), 1);
    EXPECT_EQ(player.saved(game::PrefKeys::Enemiesbox), 5);
}

}  // namespace
