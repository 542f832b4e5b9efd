/*
 * Works out where a banner sits and plays out a tap on it. A fixed rectangle is returned as given,
 * while a position code is resolved again on each call. A tap is reported to the recorder first,
 * then answered through the queue.
 */
#include "platform/ads/BannerView.h"

#include "platform/ads/AdPosition.h"
#include "platform/ads/AdSdk.h"
#include "platform/core/Screen.h"

namespace engine {

BannerView::BannerView(AdSdk& sdk, int hashCode, AdSize size, int positionCode)
    : AdView(sdk, AdKind::Banner, hashCode), size_(size), positionCode_(positionCode) {}

BannerView::BannerView(AdSdk& sdk, int hashCode, AdRect rect)
    : AdView(sdk, AdKind::Banner, hashCode),
      size_(AdSize::fixed(rect.width, rect.height)),
      fixedRect_(rect),
      fixed_(true) {}

AdRect BannerView::rect() const {
    if (fixed_) return fixedRect_;
    // Read afresh each time, so the banner follows a resized screen. A smart banner on 1280 x 720
    // is 1280 x 50, and code 34 (Bottom with CenterHorizontal) puts it at x 0, y 670.
    AdSize px = size_.pixels(Screen::width(), Screen::height());
    auto placed = AdPosition::place(positionCode_, px.width, px.height, Screen::width(), Screen::height());
    // A bad code was reported when the banner was made; it sits at the top centre instead.
    if (!placed)
        placed =
            AdPosition::place(AdPosition::TopCenter, px.width, px.height, Screen::width(), Screen::height());
    return *placed;
}

void BannerView::tap() {
    if (!usable() || !isVisible()) return;
    if (sdk_->onPlayerAnswer) {
        const auto& all = sdk_->banners();
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].get() == this) sdk_->onPlayerAnswer("banner", static_cast<int>(i));
    }
    if (sdk_->simulation().opensFail) {
        AdError error = AdError::make(AdErrorCode::ShowFailed, sdk_->simulation().openError);
        deliver(0.0f, [error](AdView& v) {
            auto& banner = static_cast<BannerView&>(v);
            banner.failedToOpen.RaiseNamed(banner.label("failed to open"), error);
        });
        return;
    }
    // The advertiser's page is a blip in the simulation: opened and back in the same delivery.
    deliver(0.0f, [](AdView& v) {
        // The cast holds because the view delivered is the banner that queued this action.
        auto& banner = static_cast<BannerView&>(v);
        banner.opened.RaiseNamed(banner.label("opened"));
    });
    // Queued after opened, so it runs after it. As a separate delivery it is dropped if the opened
    // handler destroys the banner.
    deliver(0.0f, [](AdView& v) {
        auto& banner = static_cast<BannerView&>(v);
        banner.closed.RaiseNamed(banner.label("closed"));
    });
}

}  // namespace engine
