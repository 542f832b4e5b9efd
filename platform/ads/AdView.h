#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdError.h"
#include "platform/ads/AdKind.h"
#include "platform/ads/AdRect.h"
#include "platform/core/Event.h"

namespace engine {

class AdSdk;

// An ad that sits in a rectangle over the game (a banner or a native view). It appears once it is
// both loaded and shown. After destroy() every call does nothing and no event comes any more.
class AdView : public std::enable_shared_from_this<AdView> {
  public:
    virtual ~AdView() = default;
    AdView(const AdView&) = delete;
    AdView& operator=(const AdView&) = delete;

    AdKind kind() const { return kind_; }
    int hashCode() const { return hashCode_; }
    // Fetches content; answered by loaded or failedToLoad. A loaded view may load again (a refresh).
    void load();
    void show();
    void hide();
    void destroy();
    bool isLoaded() const { return loaded_; }
    bool isShown() const { return shown_; }
    bool isDestroyed() const { return destroyed_; }
    // Loaded, shown and not destroyed: the overlay draws it.
    bool isVisible() const { return loaded_ && shown_ && !destroyed_; }
    // Where it sits on the screen now, pixels.
    virtual AdRect rect() const = 0;

    Event<> loaded;                      // content arrived
    Event<const AdError&> failedToLoad;  // no content, or the service is not initialised

  protected:
    AdView(AdSdk& sdk, AdKind kind, int hashCode) : sdk_(&sdk), kind_(kind), hashCode_(hashCode) {}
    // Runs an action between frames, unless the view is destroyed by then.
    void deliver(float delaySeconds, void (AdView::*action)());
    void deliver(float delaySeconds, std::function<void(AdView&)> action);
    std::string label(const char* event) const;  // names the call in error lines
    bool usable() const { return sdk_ && !destroyed_; }
    AdSdk* sdk_;  // null once the service is gone

  private:
    friend class AdSdk;
    void deliverLoad();

    AdKind kind_;
    int hashCode_;
    bool loading_ = false;
    bool loaded_ = false;
    bool shown_ = false;
    bool destroyed_ = false;
};

}  // namespace engine
