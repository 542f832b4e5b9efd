#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "game/ads/AdsManager.h"
#include "game/menus/LevelSelectionManager.h"
#include "platform/ads/AdSdk.h"
#include "platform/assets/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "tests/platform/content/ContentFolder.h"

namespace menus_testing {

// A build list with the level scene at index 4 and the main menu at 1, an engine on it, a click
// sound object and an ad service that never has an ad, so every request writes its line.
class MenuSceneTest : public ::testing::Test {
  protected:
    static inline const std::vector<std::string> kScenes{"Boot",           "MainMenu", "PlayerSelection",
                                                         "LevelSelection", "Level",    "Objective",
                                                         "Submarine",      "GameOver"};
    static inline const std::string kInterstitialLine = "[Adlume] Interstitial ad has not been cached.";
    static inline const std::string kRewardedLine = "[Adlume] Reward video ad has not been cached.";

    MenuSceneTest() {
        folder.writeProject(kScenes, R"(["ButtonClick"])");
        for (const auto& scene : kScenes) folder.writeScene(scene, R"({"objects": []})");
        folder.start();
        game::RegisterGameTypes();
        game::LevelSelectionManager::levelnumber = 0;
    }
    ~MenuSceneTest() override { game::LevelSelectionManager::levelnumber = 0; }

    engine::Engine& engine() { return folder.engine(); }
    void open(const std::string& scene) {
        std::string error;
        ASSERT_TRUE(engine().scenes().loadNow(scene, error)) << error;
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
        go.SetTag("ButtonClick");
        auto& source = go.AddComponent<engine::AudioSource>();
        source.playOnAwake = false;
        source.clip = engine::Ref<engine::AudioClip>(clickClip.get());
    }
    int clicks() {
        const auto& played = engine::AudioSystem::of(engine()).played();
        return static_cast<int>(
            std::count_if(played.begin(), played.end(),
                          [](const engine::AudioPlayRecord& r) { return r.clip == "Click"; }));
    }

    // Created and never started: no ad ever loads, so each request writes its not-cached line.
    void makeQuietAds() { game::AdsManager::EnsureInstance().SetEnabled(false); }

    // A started ad service whose ads load at once; a rewarded ad plays for 2 s.
    game::AdsManager& startAds() {
        engine::AdSimulation instant;
        instant.initSeconds = 0;
        instant.loadSeconds = 0;
        instant.interstitialSeconds = 1;
        instant.rewardedSeconds = 2;
        engine::AdSdk::of(engine()).configure(instant);
        game::AdsManager& ads = game::AdsManager::EnsureInstance();
        step();  // Start: the service initialises; the privacy dialog waits for the player
        engine::AdSdk::of(engine()).acceptPrivacyDialog();
        step();  // initialised: the ads are set up
        step();  // their loads answered
        return ads;
    }

    int lineCount(const std::string& line) {
        const auto& lines = engine().log().debugLines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }
    const std::vector<std::string>& errorLines() const { return folder.errorLines(); }
    bool hasErrorStartingWith(const std::string& start) const {
        return std::any_of(errorLines().begin(), errorLines().end(),
                           [&](const std::string& line) { return line.rfind(start, 0) == 0; });
    }

    // The clip outlives the engine whose sources point at it.
    std::unique_ptr<engine::AudioClip> clickClip = std::make_unique<engine::AudioClip>("Click");
    testing_support::ContentFolder folder;
};

}  // namespace menus_testing
