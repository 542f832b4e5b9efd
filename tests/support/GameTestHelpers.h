#pragma once

#include <string>
#include <vector>

#include "platform/ads/AdSimulation.h"

namespace engine {
class Engine;
}

namespace game {
class AdsManager;
}

namespace testing_support {

inline constexpr const char* kInterstitialNotCached = "[Adlume] Interstitial ad has not been cached.";
inline constexpr const char* kRewardedNotCached = "[Adlume] Reward video ad has not been cached.";

// How often the line occurs among the lines.
int countLines(const std::vector<std::string>& lines, const std::string& line);

// How often the button click has played on the engine.
int clickCount(engine::Engine& engine);

// Ads that start and load at once; an interstitial plays for 1 s, a rewarded ad for 2 s.
engine::AdSimulation instantAds();

// The ad service created on the engine, started, its privacy dialog accepted and its first loads
// answered, three frames later.
game::AdsManager& startAds(engine::Engine& engine, const engine::AdSimulation& simulation = instantAds());

}  // namespace testing_support
