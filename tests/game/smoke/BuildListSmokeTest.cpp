#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/GameTypes.h"
#include "game/menus/LevelSelectionManager.h"
#include "game/shared/Scenes.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "support/TestEngine.h"

namespace {

// Every scene of the shipped build list runs headless for 300 frames (5 s at 60 fps) without a
// single line on the error channel; the level scene once for each of its ten levels.
TEST(BuildListSmoke, EverySceneRuns300FramesWithoutAnError) {
    game::RegisterGameTypes();
    auto engine = testing_support::startEngine(engine::EngineOptions{.contentRoot = IRONSHIFT_CONTENT_DIR});
    ASSERT_TRUE(engine->system<engine::SceneManager>().contentLoaded());
    const auto scenes = engine->system<engine::SceneManager>().project().buildList();
    ASSERT_FALSE(scenes.empty());
    for (const std::string& scene : scenes) {
        const int plays = scene == scenes[game::Scenes::LevelIndex] ? 10 : 1;
        for (int level = 1; level <= plays; ++level) {
            SCOPED_TRACE("scenes/" + scene + ".json, level " + std::to_string(level));
            game::LevelSelectionManager::levelnumber = level;
            std::string error;
            ASSERT_TRUE(engine->system<engine::SceneManager>().loadNow(scene, error)) << error;
            const std::size_t before = engine->log().errorLines().size();
            engine->runFrames(300, 1.0 / 60.0);
            std::string lines;
            for (std::size_t i = before; i < engine->log().errorLines().size(); ++i)
                lines += engine->log().errorLines()[i] + "\n";
            EXPECT_EQ(lines, "");
        }
    }
}

}  // namespace
