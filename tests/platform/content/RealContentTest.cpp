#include <gtest/gtest.h>

#include <string>

#include "game/GameTypes.h"
#include "game/menus/LevelSelectionManager.h"
#include "game/shared/Scenes.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "support/TestEngine.h"

namespace {

// The shipped content: every scene of the build list and every template must build without a
// single line on the error channel (an unresolved reference or method fails here, naming its file).
class RealContent : public ::testing::Test {
  protected:
    void SetUp() override {
        game::RegisterGameTypes();
        engine_ = testing_support::startEngine(engine::EngineOptions{.contentRoot = IRONSHIFT_CONTENT_DIR});
    }

    std::string errorsSince(size_t first) const {
        std::string out;
        const auto& lines = engine_->log().errorLines();
        for (size_t i = first; i < lines.size(); ++i) out += lines[i] + "\n";
        return out;
    }

    std::unique_ptr<engine::Engine> engine_;
};

TEST_F(RealContent, ProjectAndAssetsLoadCleanly) {
    EXPECT_TRUE(engine_->system<engine::SceneManager>().contentLoaded()) << errorsSince(0);
    EXPECT_EQ(errorsSince(0), "");
    EXPECT_FALSE(engine_->system<engine::SceneManager>().project().buildList().empty());
}

// The level scene is loaded once for each of its ten levels: every layout starts cleanly.
TEST_F(RealContent, EverySceneOfTheBuildListLoads) {
    const auto& buildList = engine_->system<engine::SceneManager>().project().buildList();
    for (const std::string& scene : buildList) {
        const int plays = scene == buildList[game::Scenes::LevelIndex] ? 10 : 1;
        for (int level = 1; level <= plays; ++level) {
            game::LevelSelectionManager::levelnumber = level;
            size_t before = engine_->log().errorLines().size();
            std::string error;
            bool loaded = engine_->system<engine::SceneManager>().loadNow(scene, error);
            EXPECT_TRUE(loaded) << "scenes/" << scene << ".json:\n" << error;
            // Awake, OnEnable, Start and a few frames may still meet what the loader cannot see.
            engine_->runFrames(3, 0.02);
            EXPECT_EQ(errorsSince(before), "")
                << "while running scenes/" << scene << ".json, level " << level;
            EXPECT_EQ(engine::SceneManager::GetActiveScene().name, scene);
        }
    }
}

TEST_F(RealContent, EveryTemplateFileInstantiates) {
    std::string error;
    ASSERT_TRUE(engine_->system<engine::SceneManager>().loadNow(
        engine_->system<engine::SceneManager>().project().buildList().front(), error))
        << error;
    for (const std::string& name : engine_->system<engine::SceneManager>().assets().templateFiles()) {
        size_t before = engine_->log().errorLines().size();
        engine::Template* source = engine_->system<engine::SceneManager>().assets().findTemplate(name, error);
        ASSERT_NE(source, nullptr) << "templates/" << name << ".json: " << error;
        // A copy may remove itself meanwhile (a homing shot with no player to seek).
        engine::Ref<engine::GameObject> copy = &engine::Object::Instantiate(*source);
        engine_->runFrames(2, 0.02);
        EXPECT_EQ(errorsSince(before), "") << "while instantiating templates/" << name << ".json";
        engine::Object::Destroy(copy.get());
        engine_->step(0.02);
    }
}

}  // namespace
