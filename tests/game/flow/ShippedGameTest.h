#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTesting.h"
#include "tests/support/GameTest.h"

namespace flow_testing {

// An engine on the shipped content, with the game's program-wide state as at launch and the helpers
// a test needs to play it through its screens.
class ShippedGameTest : public testing_support::GameTest {
  protected:
    static inline const std::string kInterstitialLine = testing_support::kInterstitialNotCached;

    ShippedGameTest() : GameTest(engine::EngineOptions{.contentRoot = IRONSHIFT_CONTENT_DIR}) {}

    void open(const std::string& scene) {
        std::string error;
        ASSERT_TRUE(engine().system<engine::SceneManager>().loadNow(scene, error)) << error;
        engine().step(0.02);
    }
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
    std::string errors() const {
        std::string out;
        for (const auto& line : errorLines()) out += line + "\n";
        return out;
    }
};

}  // namespace flow_testing
