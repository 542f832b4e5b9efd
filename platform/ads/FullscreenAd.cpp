/*
 * Keeps one slot for a full-screen ad: load fills it after a delay, and show empties it and hands
 * the ad to the service, which opens it and later calls finish. Refusals also arrive as queued
 * events.
 */
#include "platform/ads/FullscreenAd.h"

#include <string>

#include "platform/ads/AdSdk.h"

namespace engine {

std::string FullscreenAd::label(const char* event) const {
    return std::string(kind_ == AdKind::Rewarded ? "rewarded " : "interstitial ") + event;
}

void FullscreenAd::load() {
    ++loadRequests_;
    if (!sdk_.isInitialized()) {
        sdk_.deliverSoon([this] {
            loadFailed.RaiseNamed(label("load failed"), AdError::make(AdErrorCode::NotInitialized));
        });
        return;
    }
    // A load while one is running, or with an ad in hand, adds no event of its own, even if pacing
    // holds that ad back.
    if (loading_ || ad_) return;
    loading_ = true;
    sdk_.deliverAfter(sdk_.simulation().loadSeconds, [this] { deliverLoad(); });
}

// Pacing hides the ad without discarding it, so it reads as loaded again once the wait is over.
bool FullscreenAd::isLoaded() const { return ad_.has_value() && !sdk_.heldBack(kind_); }

void FullscreenAd::deliverLoad() {
    loading_ = false;
    if (!sdk_.drawFill()) {
        loadFailed.RaiseNamed(label("load failed"), AdError::make(AdErrorCode::NoFill));
        return;
    }
    ad_ = AdObject{kind_, sdk_.nextHashCode(), "house"};
    // The event gets a copy because a handler may call show, which resets ad_.
    AdObject ad = *ad_;
    loaded.RaiseNamed(label("loaded"), ad);
}

void FullscreenAd::show(std::string_view placement) {
    if (!sdk_.isInitialized()) return failOpen(AdError::make(AdErrorCode::NotInitialized));
    if (sdk_.fullscreenBusy()) return failOpen(AdError::make(AdErrorCode::AlreadyShowing));
    if (!isLoaded()) return failOpen(AdError::make(AdErrorCode::NotReady));
    AdObject ad = *ad_;
    // The ad is used up even when opening fails below, so another load is needed.
    ad_.reset();
    if (sdk_.simulation().opensFail)
        return failOpen(AdError::make(AdErrorCode::ShowFailed, sdk_.simulation().openError));
    sdk_.requestShow(*this, ad, std::string(placement));
}

void FullscreenAd::failOpen(AdError error) {
    sdk_.deliverSoon([this, error] { openFailed.RaiseNamed(label("open failed"), error); });
}

// The unnamed flag is true from endShow and false from closeShowingAd; closed is raised here in
// both cases.
void FullscreenAd::finish(const AdObject& ad, bool) { closed.RaiseNamed(label("closed"), ad); }

}  // namespace engine
