#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "game/GameTypes.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTesting.h"
#include "support/TestEngine.h"

namespace flow_testing {

// An engine on the shipped content, with the helpers a test needs to play it through its screens.
class ShippedGameTest : public ::testing::Test {
  protected:
    static inline const std::string kInterstitialLine = "[Adlume] Interstitial ad has not been cached.";

    ShippedGameTest() {
        game::RegisterGameTypes();
        engine_ = testing_support::startEngine(engine::EngineOptions{.contentRoot = IRONSHIFT_CONTENT_DIR});
    }

    engine::Engine& engine() { return *engine_; }
    void open(const std::string& scene) {
        std::string error;
        ASSERT_TRUE(engine().system<engine::SceneManager>().loadNow(scene, error)) << error;
        engine().step(0.02);
    }
    void runFor(double seconds) { engine().runFor(seconds, 0.02); }
    static std::string activeScene() { return engine::SceneManager::GetActiveScene().name; }
    bool shown(const std::string& path) {
        engine::GameObject* go = engine::UiTesting::find(engine(), path);
        return go != nullptr && go->activeInHierarchy();
    }
    std::string textOf(const std::string& path) {
        engine::GameObject* go = engine::UiTesting::find(engine(), path);
        if (go == nullptr) return "<no object " + path + ">";
        return go->GetComponent<engine::Text>()->text;
    }
    int lineCount(const std::string& line) {
        const auto& lines = engine().log().debugLines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    std::string errors() const {
        std::string out;
        for (const auto& line : engine_->log().errorLines()) out += line + "\n";
        return out;
    }

    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace flow_testing
