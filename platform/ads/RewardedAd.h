#pragma once

#include "platform/ads/FullscreenAd.h"

namespace engine {

// A full-screen ad that earns the player a reward when watched to its end.
class RewardedAd final : public FullscreenAd {
  public:
    Event<const AdObject&> earned;  // watched to the end; raised just before closed

  private:
    friend class AdSdk;
    explicit RewardedAd(AdSdk& sdk) : FullscreenAd(sdk, AdKind::Rewarded) {}
    void finish(const AdObject& ad, bool watchedToEnd) override;
};

}  // namespace engine
