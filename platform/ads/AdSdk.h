#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/AdBuildConfig.h"
#include "platform/ads/AdError.h"
#include "platform/ads/AdEventQueue.h"
#include "platform/ads/AdObject.h"
#include "platform/ads/AdRect.h"
#include "platform/ads/AdSimulation.h"
#include "platform/ads/AdSize.h"
#include "platform/ads/BannerView.h"
#include "platform/ads/FullscreenAd.h"
#include "platform/ads/NativeAdView.h"
#include "platform/ads/RewardedAd.h"
#include "platform/ads/ShowingAd.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Event.h"
#include "platform/core/Screen.h"

namespace engine {

class Engine;

// A local ad mediation service: start-up with a privacy dialog, one interstitial and one rewarded
// slot, banner and native views. Every answer comes as an event delivered between frames (at the
// start of a frame), never inside the request. Timing runs on unscaled time, and what happens is set
// by an AdSimulation, so runs are reproducible. The app draws the dialog, the ad on screen and the
// visible views from the state below and forwards the player's taps.
class AdSdk final : public EngineSystem {
  public:
    // Where the privacy dialog's answer is kept in the preference store.
    static constexpr const char* kPrivacyAcceptedKey = "AdSdk.PrivacyDialogAccepted";

    // The engine's service, made on first use.
    static AdSdk& current();

    explicit AdSdk(Engine& engine);
    ~AdSdk() override;
    AdSdk(const AdSdk&) = delete;
    AdSdk& operator=(const AdSdk&) = delete;

    // Applies to requests made from now on; restarts the fill draws from its seed.
    void configure(const AdSimulation& simulation);
    const AdSimulation& simulation() const { return simulation_; }

    // Starts the service; answered by the initialised event. With the privacy dialog enabled and
    // never answered, the answer waits until the player accepts it. Initialising again answers
    // again; once up, the service stays up.
    void initialize(const AdBuildConfig& config);
    bool isInitialized() const { return initialized_; }
    Event<bool, const AdError&> initialized;  // success flag, and the error (none on success)

    FullscreenAd& interstitial() { return *interstitial_; }
    RewardedAd& rewarded() { return *rewarded_; }
    // A banner at a position code (AdPosition flags); a bad code is reported and the banner goes
    // to the top centre.
    std::shared_ptr<BannerView> createBanner(const AdSize& size, int positionCode);
    std::shared_ptr<BannerView> createBanner(const AdRect& rect);
    std::shared_ptr<NativeAdView> createNative(int x, int y, int width, int height);

    // --- for the app's overlay ---
    bool privacyDialogPending() const { return dialogPending_; }
    // Remembers the answer and lets the waiting start-up go on.
    void acceptPrivacyDialog();
    std::optional<ShowingAd> showingAd() const;
    // The player closes the ad on screen before its end: closed comes, and no reward.
    void closeShowingAd();
    // Views not destroyed, in creation order; draw those that are visible.
    const std::vector<std::shared_ptr<BannerView>>& banners() const { return banners_; }
    const std::vector<std::shared_ptr<NativeAdView>>& nativeViews() const { return natives_; }
    // The screen edges visible banners cover; the UI lays itself out clear of them.
    ScreenEdges bannerEdges() const;

    // Told of each answer the player gives on the overlay, so a recording can keep it: "accept",
    // "close", or "banner" with the banner's index in banners(). Empty: none.
    std::function<void(std::string_view answer, int index)> onPlayerAnswer;

    void beginFrame() override;

  private:
    friend class FullscreenAd;
    friend class RewardedAd;
    friend class AdView;
    friend class BannerView;

    struct Showing {
        FullscreenAd* slot;
        AdObject ad;
        std::string placement;
        int64_t endsNs;
        uint64_t serial;
    };

    Engine& engine() { return engine_; }
    int64_t nowNs() const;
    void deliverSoon(std::function<void()> action) { deliverAfter(0.0f, std::move(action)); }
    void deliverAfter(float seconds, std::function<void()> action);
    bool drawFill();
    int nextHashCode();
    bool fullscreenBusy() const { return openPending_ || showing_.has_value(); }
    // Pacing keeps this kind of ad off the screen now.
    bool heldBack(AdKind kind) const;
    void requestShow(FullscreenAd& slot, const AdObject& ad, std::string placement);
    void open(FullscreenAd& slot, const AdObject& ad, const std::string& placement);
    void endShow(uint64_t serial);
    void answerInitialize();
    void forget(const AdView& view);
    void reportError(const std::string& line);

    Engine& engine_;
    AdSimulation simulation_;
    std::mt19937 fill_;
    AdEventQueue queue_;
    std::unique_ptr<FullscreenAd> interstitial_;
    std::unique_ptr<RewardedAd> rewarded_;
    std::vector<std::shared_ptr<BannerView>> banners_;
    std::vector<std::shared_ptr<NativeAdView>> natives_;
    std::optional<Showing> showing_;
    bool openPending_ = false;
    uint64_t showSerial_ = 0;
    bool initialized_ = false;
    bool dialogPending_ = false;
    int initializationsWaiting_ = 0;
    uint32_t adsMade_ = 0;
    std::optional<int64_t> lastInterstitialNs_;  // when the last interstitial opened
};

}  // namespace engine
