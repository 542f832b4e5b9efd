#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ads/AdError.h"
#include "platform/ads/AdKind.h"
#include "platform/ads/AdObject.h"
#include "platform/core/Event.h"

namespace engine {

class AdSdk;

// An ad that covers the screen: one can be loaded at a time, and showing it uses it up.
class FullscreenAd {
  public:
    virtual ~FullscreenAd() = default;
    FullscreenAd(const FullscreenAd&) = delete;
    FullscreenAd& operator=(const FullscreenAd&) = delete;

    AdKind kind() const { return kind_; }
    // Fetches an ad; ignored while one is loading or loaded. Answered by loaded or loadFailed.
    void load();
    // An ad is here and may be shown now: an interstitial held back by pacing reads as not loaded.
    bool isLoaded() const;
    bool isLoading() const { return loading_; }
    const AdObject* loadedAd() const { return ad_ ? &*ad_ : nullptr; }
    // Load requests made so far, ignored ones included.
    int loadRequests() const { return loadRequests_; }
    // Shows the loaded ad over the game. Answered by opened (later closed) or openFailed.
    void show(std::string_view placement);

    Event<const AdObject&> loaded;     // an ad arrived and can be shown
    Event<const AdError&> loadFailed;  // the load found no ad or could not run
    Event<const AdObject&> opened;     // the ad covers the screen
    Event<const AdError&> openFailed;  // a show did not happen; a loaded ad is used up
    Event<const AdObject&> closed;     // the ad is gone, closed by the player or by itself

  protected:
    FullscreenAd(AdSdk& sdk, AdKind kind) : sdk_(sdk), kind_(kind) {}
    // The ad left the screen; watchedToEnd when it ran its whole time.
    virtual void finish(const AdObject& ad, bool watchedToEnd);
    std::string label(const char* event) const;  // names the call in error lines
    AdSdk& sdk_;

  private:
    friend class AdSdk;
    void deliverLoad();
    void failOpen(AdError error);

    AdKind kind_;
    bool loading_ = false;
    std::optional<AdObject> ad_;
    int loadRequests_ = 0;
};

}  // namespace engine
