#pragma once

#include <cstdint>
#include <string>

namespace engine {

// How the local ad service behaves, so that a run (and a test) is reproducible. Times are in
// seconds of unscaled time: ads play over the game, also while it is paused.
struct AdSimulation {
    bool initSucceeds = true;       // initialisation reports success, default true
    std::string initError;          // message of a failed initialisation, default the standard one
    float initSeconds = 0.5f;       // from initialise to the initialised event, s, default 0.5
    float fillRate = 1.0f;          // chance that a load finds an ad, 0..1, default 1
    uint32_t seed = 1;              // for fill draws and hash codes, default 1
    float loadSeconds = 1.0f;       // from a load request to its loaded or failed event, s, default 1
    float interstitialSeconds = 5;  // an interstitial closes by itself after, s, default 5
    float rewardedSeconds = 15;     // a rewarded ad closes by itself after, s, default 15
    bool rewardEarned = true;       // a rewarded ad watched to its end earns, default true
    bool opensFail = false;         // every show (and banner tap) fails to open, default false
    std::string openError;          // message of a failed open, default the standard one
    // Pacing of interstitials, so a player is not met by one at every press: none before this many
    // seconds from the start of the run, s, default 60 (0: no wait)
    float interstitialStartDelay = 60;
    // and at least this long from one interstitial's opening to the next, s, default 90 (0: no cap).
    // While held back, a loaded interstitial reads as not loaded.
    float interstitialMinInterval = 90;
};

}  // namespace engine
