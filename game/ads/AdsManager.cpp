/*
 * Drives the ad SDK from one behaviour that survives scene changes. Start subscribes to the
 * start-up event and then starts the SDK; a successful report sets up the interstitial, the
 * rewarded ad and the banner, and each set-up ends in a load. When a fullscreen ad closes or fails
 * to open, its handler asks for the next load. The native view stays outside this chain and exists
 * only after InitializeNative. Show and hide calls do nothing to an ad that is not there.
 */
#include "game/ads/AdsManager.h"

#include <string>

#include "game/shared/PrefKeys.h"
#include "platform/ads/AdBuildConfig.h"
#include "platform/ads/AdPosition.h"
#include "platform/ads/AdSdk.h"
#include "platform/ads/AdSize.h"
#include "platform/core/Debug.h"
#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"

namespace game {

using engine::AdError;
using engine::AdObject;
using engine::AdSdk;
using engine::Debug;

engine::Ref<AdsManager> AdsManager::instance_;

namespace {
// Both the interstitial and the rewarded ad are shown under this one placement.
const char* const kPlacement = "Your Placement";
}  // namespace

// The event handlers are left out of this list; they are reached through the subscriptions made
// further down.
void AdsManager::describe(engine::Describe<AdsManager>& d) {
    d.method("ShowInterstitial", &AdsManager::ShowInterstitial);
    d.method("ShowRewarded", &AdsManager::ShowRewarded);
    d.method("ShowBanner", &AdsManager::ShowBanner);
    d.method("HideBanner", &AdsManager::HideBanner);
    d.method("DestroyBanner", &AdsManager::DestroyBanner);
    d.method("InitializeNative", &AdsManager::InitializeNative);
    d.method("ShowNative", &AdsManager::ShowNative);
    d.method("HideNative", &AdsManager::HideNative);
    d.method("DestroyNative", &AdsManager::DestroyNative);
    d.method("LoadInterstitial", &AdsManager::LoadInterstitial);
    d.method("LoadRewardedAd", &AdsManager::LoadRewardedAd);
}

// Does not set instance_ itself: Awake of the new component does that, and later calls then find
// the same service.
AdsManager& AdsManager::EnsureInstance() {
    if (AdsManager* live = instance_.get()) return *live;
    engine::GameObject& holder = engine::GameObject::Create("AdsManager");
    return holder.AddComponent<AdsManager>();
}

// ---------------------------------------------------------------- lifetime

void AdsManager::Awake() {
    // Whichever service wakes last becomes the instance, whether it came from EnsureInstance or
    // was built from content by its registered name.
    SetInstance(this);
    engine::Object::DontDestroyOnLoad(gameObject());
}

void AdsManager::Start() {
    AdSdk& sdk = AdSdk::current();
    // Subscribed before initialize is called, so a result reported during that call is not missed.
    sdk.initialized.Subscribe(
        *this, [this](bool success, const AdError& error) { OnSdkInitializedEvent(success, error); });
    engine::AdBuildConfig config;
    config.privacyDialogEnabled = true;
    sdk.initialize(config);
}

void AdsManager::OnDestroy() {
    // Nobody could hide or remove the views of a service that is gone.
    DestroyBanner();
    // Both destroy calls return early when there is no view, so this also holds when start-up
    // failed or the native view was never asked for.
    DestroyNative();
}

// ---------------------------------------------------------------- requests

void AdsManager::ShowInterstitial() {
    AdSdk& sdk = AdSdk::current();
    // When nothing is loaded the request is dropped with a log line. It is not queued, and no load
    // is started here; loads come from set-up, from the closed and open-failed handlers, or from a
    // direct LoadInterstitial call.
    if (sdk.interstitial().isLoaded())
        sdk.interstitial().show(kPlacement);
    else
        Debug::Log("[Adlume] Interstitial ad has not been cached.");
}

// Showing pays nothing by itself. Cash is added only in OnRewardAdEarnedEvent, so an ad that is
// closed without an earned event leaves the balance alone.
void AdsManager::ShowRewarded() {
    AdSdk& sdk = AdSdk::current();
    if (sdk.rewarded().isLoaded())
        sdk.rewarded().show(kPlacement);
    else
        Debug::Log("[Adlume] Reward video ad has not been cached.");
}

void AdsManager::ShowBanner() {
    // There is no banner before start-up succeeds or after DestroyBanner, and the call is then
    // ignored.
    if (bannerAdView) bannerAdView->show();
}

void AdsManager::HideBanner() {
    if (bannerAdView) bannerAdView->hide();
}

void AdsManager::DestroyBanner() {
    if (!bannerAdView) return;
    // The view is told to go first, because reset only drops this object's share of it. The
    // emptied pointer is what turns later show, hide and destroy calls into no-ops.
    bannerAdView->destroy();
    bannerAdView.reset();
}

void AdsManager::LoadInterstitial() { AdSdk::current().interstitial().load(); }

void AdsManager::LoadRewardedAd() { AdSdk::current().rewarded().load(); }

// ---------------------------------------------------------------- native view

void AdsManager::InitializeNative() {
    // Removes the view of an earlier call; otherwise replacing the pointer would leave that view
    // with nobody here able to hide or destroy it.
    DestroyNative();
    nativeAdView = AdSdk::current().createNative(0, 0, 375, 200);
    // Each call makes a new view, so the handlers are joined every time and need no flag. They are
    // joined before load so that no early event is lost.
    nativeAdView->loaded.Subscribe(*this, [this] { OnNativeAdLoadedEvent(); });
    nativeAdView->failedToLoad.Subscribe(
        *this, [this](const AdError& error) { OnNativeAdFailedToLoadEvent(error); });
    nativeAdView->load();
}

void AdsManager::ShowNative() {
    if (nativeAdView) nativeAdView->show();
}

void AdsManager::HideNative() {
    if (nativeAdView) nativeAdView->hide();
}

void AdsManager::DestroyNative() {
    if (!nativeAdView) return;
    nativeAdView->destroy();
    nativeAdView.reset();
}

// ---------------------------------------------------------------- start-up

void AdsManager::OnSdkInitializedEvent(bool success, const AdError& error) {
    Debug::Log(std::string("[Adlume] OnSdkInitializedEvent, success:") + (success ? "True" : "False") +
               ", error: " + error.toString());
    // On failure nothing is set up: no banner is created and no load is requested, so ShowBanner
    // stays without effect.
    if (!success) {
        Debug::Log("[Adlume] The initialization has failed");
        return;
    }
    Debug::Log("[Adlume] The initialization has succeeded");
    SetUpInterstitial();
    SetUpRewarded();
    SetUpBanner();
}

void AdsManager::SetUpInterstitial() {
    engine::FullscreenAd& ad = AdSdk::current().interstitial();
    // The SDK hands out its interstitial slot and this code does not create it, so handlers joined
    // on an earlier start-up report are still there. Joining them again would run each one twice,
    // and one closed ad would then start two loads.
    if (!interstitialHandlersSet_) {
        interstitialHandlersSet_ = true;
        ad.loaded.Subscribe(*this, [this](const AdObject& a) { OnInterstitialAdLoadedEvent(a); });
        ad.loadFailed.Subscribe(*this, [this](const AdError& e) { OnInterstitialAdLoadFailedEvent(e); });
        ad.opened.Subscribe(*this, [this](const AdObject&) { OnInterstitialAdOpenedEvent(); });
        ad.openFailed.Subscribe(*this, [this](const AdError& e) { OnInterstitialAdOpenFailedEvent(e); });
        ad.closed.Subscribe(*this, [this](const AdObject&) { OnInterstitialAdClosedEvent(); });
    }
    // Outside the guard on purpose of order: a repeated start-up report skips the handlers but
    // still requests a load.
    LoadInterstitial();
}

void AdsManager::SetUpRewarded() {
    engine::RewardedAd& ad = AdSdk::current().rewarded();
    // The same guard matters more here, since a doubled earned handler would ask for the reward
    // claim twice for one ad.
    if (!rewardedHandlersSet_) {
        rewardedHandlersSet_ = true;
        ad.loaded.Subscribe(*this, [this](const AdObject& a) { OnRewardAdLoadedEvent(a); });
        ad.loadFailed.Subscribe(*this, [this](const AdError& e) { OnRewardAdLoadFailedEvent(e); });
        ad.opened.Subscribe(*this, [this](const AdObject&) { OnRewardAdOpenedEvent(); });
        ad.openFailed.Subscribe(*this, [this](const AdError& e) { OnRewardAdOpenFailedEvent(e); });
        ad.closed.Subscribe(*this, [this](const AdObject&) { OnRewardAdClosedEvent(); });
        ad.earned.Subscribe(*this, [this](const AdObject&) { OnRewardAdEarnedEvent(); });
    }
    LoadRewardedAd();
}

void AdsManager::SetUpBanner() {
    // Unlike the fullscreen slots, the banner is rebuilt on every successful start-up report. The
    // old view goes first so two never remain, and the new one has no handlers yet, so all are
    // joined without a flag.
    DestroyBanner();
    bannerAdView =
        AdSdk::current().createBanner(engine::AdSize::smartBanner(), engine::AdPosition::TopCenter);
    engine::BannerView& view = *bannerAdView;
    view.loaded.Subscribe(*this, [this] { OnBannerAdLoadedEvent(); });
    view.failedToLoad.Subscribe(*this, [this](const AdError& e) { OnBannerAdFailedToLoadEvent(e); });
    view.opened.Subscribe(*this, [this] { OnBannerAdOpenedEvent(); });
    view.failedToOpen.Subscribe(*this, [this](const AdError& e) { OnBannerAdFailedToOpenEvent(e); });
    view.closed.Subscribe(*this, [this] { OnBannerAdClosedEvent(); });
    view.load();
}

// ---------------------------------------------------------------- interstitial events

void AdsManager::OnInterstitialAdLoadedEvent(const AdObject& ad) {
    Debug::Log("[Adlume] OnInterstitialAdLoadedEvent event received" + std::to_string(ad.hashCode));
}

// Only logs. Requesting a load from here would repeat for as long as loading keeps failing.
void AdsManager::OnInterstitialAdLoadFailedEvent(const AdError& error) {
    Debug::Log("[Adlume] OnInterstitialAdLoadFailedEvent event received with error: " + error.toString());
}

void AdsManager::OnInterstitialAdOpenedEvent() {
    Debug::Log("[Adlume] OnInterstitialAdOpenedEvent event received");
}

void AdsManager::OnInterstitialAdOpenFailedEvent(const AdError& error) {
    Debug::Log("[Adlume] OnInterstitialAdOpenFailedEvent event received with error: " + error.toString());
    // The failed show is not tried again; a fresh load makes an ad available for the next request.
    LoadInterstitial();
}

void AdsManager::OnInterstitialAdClosedEvent() {
    Debug::Log("[Adlume] OnInterstitialAdClosedEvent event received");
    // The ad just shown is finished with, so the next one is requested now and can be ready before
    // it is needed.
    LoadInterstitial();
}

// ---------------------------------------------------------------- rewarded events

void AdsManager::OnRewardAdLoadedEvent(const AdObject& ad) {
    Debug::Log("[Adlume] OnRewardAdLoadedEvent event received" + std::to_string(ad.hashCode));
}

// As with the interstitial, a failed load is not repeated from its own handler.
void AdsManager::OnRewardAdLoadFailedEvent(const AdError& error) {
    Debug::Log("[Adlume] OnRewardAdLoadFailedEvent event received with error: " + error.toString());
}

void AdsManager::OnRewardAdOpenedEvent() { Debug::Log("[Adlume] OnRewardAdOpenedEvent event received"); }

void AdsManager::OnRewardAdOpenFailedEvent(const AdError& error) {
    Debug::Log("[Adlume] OnRewardAdOpenFailedEvent event received with error: " + error.toString());
    LoadRewardedAd();
}

void AdsManager::OnRewardAdClosedEvent() {
    Debug::Log("[Adlume] OnRewardAdClosedEvent event received");
    // Reloads whether or not a reward was earned, since the two events are handled separately.
    LoadRewardedAd();
}

void AdsManager::OnRewardAdEarnedEvent() {
    // The claim is called at most once per earned event, because a successful call uses it up.
    // With no claim function set, or when it answers false, the stored cash is untouched. When it
    // answers true, 1000 is added to the saved value: 2500 becomes 3500.
    if (rewardClaim_ && rewardClaim_())
        engine::PlayerPrefs::SetInt(PrefKeys::PlayerCash,
                                    engine::PlayerPrefs::GetInt(PrefKeys::PlayerCash) + 1000);
    Debug::Log("[Adlume] OnRewardAdEarnedEvent event received");
}

// ---------------------------------------------------------------- banner and native events

void AdsManager::OnBannerAdLoadedEvent() { Debug::Log("[Adlume] OnBannerAdLoadedEvent event received"); }

// The view is kept after a failed load, so bannerAdView stays set and show or hide calls still
// reach it.
void AdsManager::OnBannerAdFailedToLoadEvent(const AdError& error) {
    Debug::Log("[Adlume] OnBannerAdFailedToLoadEvent event received with error: " + error.toString());
}

void AdsManager::OnBannerAdOpenedEvent() { Debug::Log("[Adlume] OnBannerAdOpenedEvent event received"); }

void AdsManager::OnBannerAdFailedToOpenEvent(const AdError& error) {
    Debug::Log("[Adlume] OnBannerAdFailedToOpenEvent event received with error: " + error.toString());
}

// No reload here, in contrast to the fullscreen ads.
void AdsManager::OnBannerAdClosedEvent() { Debug::Log("[Adlume] OnBannerAdClosedEvent event received"); }

void AdsManager::OnNativeAdLoadedEvent() { Debug::Log("[Adlume] OnNativeAdLoadedEvent event received"); }

// The view stays until DestroyNative, another InitializeNative or the end of the service.
void AdsManager::OnNativeAdFailedToLoadEvent(const AdError& error) {
    Debug::Log("[Adlume] OnNativeAdFailedToLoadEvent event received with error: " + error.toString());
}

}  // namespace game
