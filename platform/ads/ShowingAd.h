#pragma once

#include <string>

#include "platform/ads/AdKind.h"

namespace engine {

// The full-screen ad on screen, for the overlay that draws it with a countdown and a close button.
struct ShowingAd {
    AdKind kind = AdKind::Interstitial;  // interstitial or rewarded, default interstitial
    std::string placement;               // name the game showed it under, default empty
    float secondsLeft = 0.0f;            // until it closes by itself, unscaled s, default 0
    int hashCode = 0;                    // of the ad object, default 0
};

}  // namespace engine
