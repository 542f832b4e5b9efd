#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/ads/AdsManager.h"
#include "game/shared/Tags.h"
#include "platform/assets/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "tests/platform/content/ContentFolder.h"
#include "tests/support/GameGlobals.h"
#include "tests/support/GameTestHelpers.h"

namespace testing_support {

// A build list of empty scenes with the main menu at index 1 and the level scene at 4, an engine on
// it, the game's program-wide state as at launch, a click sound object and ad services on demand.
class BuildListTest : private GameGlobals, public ::testing::Test {
  protected:
    static inline const std::vector<std::string> kScenes{"Boot",           "MainMenu", "PlayerSelection",
                                                         "LevelSelection", "Level",    "Objective",
                                                         "Submarine",      "GameOver"};
    static inline const std::string kInterstitialLine = kInterstitialNotCached;
    static inline const std::string kRewardedLine = kRewardedNotCached;

    BuildListTest() {
        folder.writeProject(kScenes, R"(["ButtonClick"])");
        for (const auto& scene : kScenes) folder.writeScene(scene, R"({"objects": []})");
        folder.start();
    }

    engine::Engine& engine() { return folder.engine(); }
    void open(const std::string& scene) {
        std::string error;
        ASSERT_TRUE(engine().system<engine::SceneManager>().loadNow(scene, error)) << error;
    }
    void step(double dt = 0.02) { engine().step(dt); }
    void runFor(double seconds) { engine().runFor(seconds, 0.02); }
    static std::string activeScene() { return engine::SceneManager::GetActiveScene().name; }

    engine::GameObject& make(const std::string& name, bool active = true) {
        engine::GameObject& go = engine::GameObject::Create(name);
        go.SetActive(active);
        return go;
    }

    void makeClickObject() {
        engine::GameObject& go = make("Click");
        go.SetTag(game::Tags::ButtonClick);
        auto& source = go.AddComponent<engine::AudioSource>();
        source.playOnAwake = false;
        source.clip = engine::Ref<engine::AudioClip>(clickClip.get());
    }
    int clicks() { return clickCount(engine()); }

    // Created and never started: no ad ever loads, so each request writes its not-cached line.
    void makeQuietAds() { game::AdsManager::EnsureInstance().SetEnabled(false); }
    // A started ad service whose ads load at once; a rewarded ad plays for 2 s.
    game::AdsManager& startAds() { return testing_support::startAds(engine()); }

    int lineCount(const std::string& line) { return countLines(engine().log().debugLines(), line); }
    const std::vector<std::string>& errorLines() const { return folder.errorLines(); }
    bool hasErrorStartingWith(const std::string& start) const {
        return std::any_of(errorLines().begin(), errorLines().end(),
                           [&](const std::string& line) { return line.rfind(start, 0) == 0; });
    }

    // The clip outlives the engine whose sources point at it.
    std::unique_ptr<engine::AudioClip> clickClip = std::make_unique<engine::AudioClip>("Click");
    ContentFolder folder;
};

}  // namespace testing_support
