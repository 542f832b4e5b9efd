#include "tests/support/GameTestHelpers.h"

#include <algorithm>

#include "game/ads/AdsManager.h"
#include "platform/ads/AdSdk.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace testing_support {

int countLines(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

int clickCount(engine::Engine& engine) {
    const auto& played = engine.system<engine::AudioSystem>().played();
    return static_cast<int>(std::count_if(
        played.begin(), played.end(), [](const engine::AudioPlayRecord& r) { return r.clip == "Click"; }));
}

engine::AdSimulation instantAds() {
    engine::AdSimulation s;
    s.initSeconds = 0;
    s.loadSeconds = 0;
    s.interstitialSeconds = 1;
    s.rewardedSeconds = 2;
    // Tests press for an ad whenever they need one; pacing has its own tests.
    s.interstitialStartDelay = 0;
    s.interstitialMinInterval = 0;
    return s;
}

game::AdsManager& startAds(engine::Engine& engine, const engine::AdSimulation& simulation) {
    engine::AdSdk& sdk = engine.system<engine::AdSdk>();
    sdk.configure(simulation);
    game::AdsManager& ads = game::AdsManager::EnsureInstance();
    engine.step(0.02);  // Start: the service initialises; the privacy dialog waits for the player
    sdk.acceptPrivacyDialog();
    engine.step(0.02);  // initialised: interstitial, rewarded ad and banner set up
    engine.step(0.02);  // their loads answered
    return ads;
}

}  // namespace testing_support
