#pragma once

#include "platform/ads/AdView.h"

namespace engine {

// An ad drawn inside a rectangle that the game chose, among its own UI.
class NativeAdView final : public AdView {
  public:
    AdRect rect() const override { return rect_; }

  private:
    friend class AdSdk;
    NativeAdView(AdSdk& sdk, int hashCode, AdRect rect)
        : AdView(sdk, AdKind::Native, hashCode), rect_(rect) {}

    AdRect rect_;
};

}  // namespace engine
