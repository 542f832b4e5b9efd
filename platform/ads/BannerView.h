#pragma once

#include "platform/ads/AdSize.h"
#include "platform/ads/AdView.h"

namespace engine {

// A banner strip over the game, placed by a position code (following the screen's size) or at a
// fixed rectangle. The player may tap it, which opens the advertiser's page and comes back.
class BannerView final : public AdView {
  public:
    AdRect rect() const override;
    const AdSize& size() const { return size_; }
    int positionCode() const { return positionCode_; }  // 0 when placed at a rectangle
    // The player taps the banner: opened then closed, or failedToOpen. Ignored unless visible.
    void tap();

    Event<> opened;                      // the advertiser's page covers the game
    Event<const AdError&> failedToOpen;  // a tap could not open it
    Event<> closed;                      // back in the game from the advertiser's page

  private:
    friend class AdSdk;
    BannerView(AdSdk& sdk, int hashCode, AdSize size, int positionCode);
    BannerView(AdSdk& sdk, int hashCode, AdRect rect);

    AdSize size_;
    int positionCode_ = 0;
    AdRect fixedRect_;
    bool fixed_ = false;
};

}  // namespace engine
