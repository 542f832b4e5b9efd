/*
 * Puts the reward ahead of the shared ending: earned is raised first, then the base class finishes
 * the ad.
 */
#include "platform/ads/RewardedAd.h"

#include "platform/ads/AdSdk.h"

namespace engine {

void RewardedAd::finish(const AdObject& ad, bool watchedToEnd) {
    // A full watch is not enough by itself: the simulation's rewardEarned switch must also be on.
    if (watchedToEnd && sdk_.simulation().rewardEarned) earned.RaiseNamed(label("earned"), ad);
    FullscreenAd::finish(ad, watchedToEnd);
}

}  // namespace engine
