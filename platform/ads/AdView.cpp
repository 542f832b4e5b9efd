/*
 * Holds the load, show and destroy state shared by banners and native views. Loads are answered
 * through the service's queue, and each queued action checks the view again when it runs.
 */
#include "platform/ads/AdView.h"

#include "platform/ads/AdSdk.h"

namespace engine {

std::string AdView::label(const char* event) const {
    return std::string(kind_ == AdKind::Banner ? "banner " : "native ") + event;
}

void AdView::deliver(float delaySeconds, std::function<void(AdView&)> action) {
    // A weak pointer keeps a pending delivery from prolonging the view's life, and usable() is
    // tested at run time because destroy() may come in between.
    std::weak_ptr<AdView> weak = weak_from_this();
    sdk_->deliverAfter(delaySeconds, [weak, action = std::move(action)] {
        auto view = weak.lock();
        if (view && view->usable()) action(*view);
    });
}

void AdView::deliver(float delaySeconds, void (AdView::*action)()) {
    deliver(delaySeconds, [action](AdView& view) { (view.*action)(); });
}

void AdView::load() {
    if (!usable()) return;
    if (!sdk_->isInitialized()) {
        deliver(0.0f, [](AdView& v) {
            v.failedToLoad.RaiseNamed(v.label("failed to load"), AdError::make(AdErrorCode::NotInitialized));
        });
        return;
    }
    // Calls made during a load join it and share its single answer.
    if (loading_) return;
    loading_ = true;
    deliver(sdk_->simulation().loadSeconds, &AdView::deliverLoad);
}

void AdView::deliverLoad() {
    // Cleared before the events, so a handler can start the next load.
    loading_ = false;
    if (!sdk_->drawFill()) {
        // loaded_ is left as it was, so a failed refresh keeps the earlier content visible.
        failedToLoad.RaiseNamed(label("failed to load"), AdError::make(AdErrorCode::NoFill));
        return;
    }
    loaded_ = true;
    loaded.RaiseNamed(label("loaded"));
}

void AdView::show() {
    if (usable()) shown_ = true;
}

void AdView::hide() { shown_ = false; }

void AdView::destroy() {
    if (destroyed_) return;
    // The service may hold the last owner; keep the view alive until this call is over.
    std::shared_ptr<AdView> keep = weak_from_this().lock();
    destroyed_ = true;
    shown_ = false;
    loading_ = false;
    if (sdk_) sdk_->forget(*this);
}

}  // namespace engine
