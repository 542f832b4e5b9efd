#pragma once

#include <gtest/gtest.h>

#include <string>

#include "game/core/GameControllerMain.h"
#include "game/menus/LevelSelectionManager.h"
#include "platform/ads/AdSdk.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyCode.h"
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
    // The level scene as a player meets it at the level: the privacy question answered, half a second
    // to settle on the ground.
    void playLevel(int level) {
        game::LevelSelectionManager::levelnumber = level;
        game::GameControllerMain::TotalEnemies = 10;
        open("Level");
        engine().system<engine::AdSdk>().acceptPrivacyDialog();
        runFor(0.5);
    }
    engine::GameObject& object(const std::string& path) {
        engine::GameObject* found = engine::UiTesting::find(engine(), path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    engine::InputSystem& input() { return engine().system<engine::InputSystem>(); }
    // Holds the key down for the time, then lets it go and takes one more frame.
    void hold(engine::KeyCode key, double seconds) {
        input().setKey(key, true);
        runFor(seconds);
        input().setKey(key, false);
        step();
    }
    // A tap of the key within one frame, then the time to settle.
    void press(engine::KeyCode key, double settle) {
        input().tapKey(key);
        runFor(settle);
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
