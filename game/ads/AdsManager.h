#pragma once

#include <memory>

#include "platform/ads/AdError.h"
#include "platform/ads/AdObject.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class BannerView;
class NativeAdView;
}  // namespace engine

namespace game {

// The game's one contact with the ad service: starts it, keeps an interstitial, a rewarded ad and a
// banner loaded, logs every event, and pays the garage's rewarded ad. Kept across scene loads.
class AdsManager : public engine::Behaviour {
  public:
    static void describe(engine::Describe<AdsManager>& d);

    // The live service; empty until one is created. Callers use it without checking.
    static engine::Ref<AdsManager> Instance() { return instance_; }
    static void SetInstance(AdsManager* service) { instance_ = engine::Ref<AdsManager>(service); }
    // The live service, or a new kept one when there is none, so a scene opened directly has one.
    static AdsManager& EnsureInstance();

    // Says whether an earned reward was asked for by someone who pays cash for it, and takes that
    // claim. Joined by the game, so the ad code names no behaviour of the screens that ask for ads.
    using RewardClaim = bool (*)();
    static void SetRewardClaim(RewardClaim claim) { rewardClaim_ = claim; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowInterstitial();
    void ShowRewarded();
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();

    void InitializeNative();
    void ShowNative();
    void HideNative();
    void DestroyNative();
    void LoadInterstitial();
    void LoadRewardedAd();

    // Handlers of the ad service's events.
    void OnSdkInitializedEvent(bool success, const engine::AdError& error);
    void OnInterstitialAdLoadedEvent(const engine::AdObject& ad);
    void OnInterstitialAdLoadFailedEvent(const engine::AdError& error);
    void OnInterstitialAdOpenedEvent();
    void OnInterstitialAdOpenFailedEvent(const engine::AdError& error);
    void OnInterstitialAdClosedEvent();
    void OnRewardAdLoadedEvent(const engine::AdObject& ad);
    void OnRewardAdLoadFailedEvent(const engine::AdError& error);
    void OnRewardAdOpenedEvent();
    void OnRewardAdOpenFailedEvent(const engine::AdError& error);
    void OnRewardAdClosedEvent();
    void OnRewardAdEarnedEvent();
    void OnBannerAdLoadedEvent();
    void OnBannerAdFailedToLoadEvent(const engine::AdError& error);
    void OnBannerAdOpenedEvent();
    void OnBannerAdFailedToOpenEvent(const engine::AdError& error);
    void OnBannerAdClosedEvent();
    void OnNativeAdLoadedEvent();
    void OnNativeAdFailedToLoadEvent(const engine::AdError& error);

    std::shared_ptr<engine::BannerView> bannerAdView;    // none until the service has started
    std::shared_ptr<engine::NativeAdView> nativeAdView;  // none until InitializeNative

  private:
    void SetUpInterstitial();
    void SetUpRewarded();
    void SetUpBanner();

    static engine::Ref<AdsManager> instance_;
    static inline RewardClaim rewardClaim_ = nullptr;
    // Handlers join each slot once, even when the service reports start-up again.
    bool interstitialHandlersSet_ = false;
    bool rewardedHandlersSet_ = false;
};

}  // namespace game
