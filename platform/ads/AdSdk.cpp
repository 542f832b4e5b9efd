/*
 * Simulates an ad service with a clock and one queue of timed actions. Requests update the state
 * at once and push their answers, which beginFrame runs when they are due. A full-screen show goes
 * through requestShow and open, then ends in endShow or closeShowingAd; openPending_ and showing_
 * mark the screen as taken for both kinds of full-screen ad. Banners and native views stay in
 * shared lists until they are forgotten, and visible banners feed the screen edges that layout
 * keeps clear.
 */
#include "platform/ads/AdSdk.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/AdPosition.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/prefs/PrefsStore.h"

namespace engine {

AdSdk& AdSdk::current() { return Engine::current().system<AdSdk>(); }

// Members are built in the order the header declares them, so simulation_ must stay declared ahead
// of fill_, which reads its seed.
AdSdk::AdSdk(Engine& engine)
    : engine_(engine),
      fill_(simulation_.seed),
      interstitial_(new FullscreenAd(*this, AdKind::Interstitial)),
      rewarded_(new RewardedAd(*this)) {
    Screen::SetEdgeReserver(this, [this] { return bannerEdges(); });
}

AdSdk::~AdSdk() {
    // The callback set in the constructor captures this, so an empty one replaces it under the
    // same key before the object goes.
    Screen::SetEdgeReserver(this, {});
    // Views the game still holds stay harmless: every call on them does nothing from now on.
    for (auto& view : banners_) view->sdk_ = nullptr;
    for (auto& view : natives_) view->sdk_ = nullptr;
}

namespace {
// Not a number or below the range reads as its low end, so no timer or draw is left undefined.
float within(float value, float low, float high) {
    // NaN needs its own test because it compares false with everything, and std::clamp would hand
    // it back unchanged.
    return std::isnan(value) ? low : std::clamp(value, low, high);
}
}  // namespace

void AdSdk::configure(const AdSimulation& simulation) {
    // 1e9 seconds is 1e18 nanoseconds, which fits an int64_t (about 9.2e18) with room left to add
    // the current time.
    constexpr float kForever = 1e9f;
    simulation_ = simulation;
    simulation_.fillRate = within(simulation_.fillRate, 0.0f, 1.0f);
    for (float* seconds : {&simulation_.initSeconds, &simulation_.loadSeconds,
                           &simulation_.interstitialSeconds, &simulation_.rewardedSeconds})
        *seconds = within(*seconds, 0.0f, kForever);
    for (float* seconds : {&simulation_.interstitialStartDelay, &simulation_.interstitialMinInterval})
        *seconds = within(*seconds, 0.0f, kForever);
    // adsMade_ is not reset here, so the count behind the hash codes runs on.
    fill_.seed(simulation_.seed);
}

int64_t AdSdk::nowNs() const { return engine_.clock().unscaledTimeNs(); }

void AdSdk::deliverAfter(float seconds, std::function<void()> action) {
    queue_.push(nowNs() + Clock::toNanos(std::max(seconds, 0.0f)), std::move(action));
}

void AdSdk::beginFrame() { queue_.runDue(nowNs()); }

bool AdSdk::drawFill() {
    // At either extreme no number is drawn, so the random sequence advances only for rates
    // strictly between 0 and 1.
    if (simulation_.fillRate >= 1.0f) return true;
    if (simulation_.fillRate <= 0.0f) return false;
    // Raw engine output is fixed by the standard, unlike the library's distributions.
    double draw = static_cast<double>(fill_() >> 8) / static_cast<double>(1u << 24);
    // The top 24 bits give a value from 0 to just under 1. An output of 0x80000000 becomes 8388608
    // / 16777216 = 0.5, which fills at a rate of 0.6 but not at 0.5.
    return draw < simulation_.fillRate;
}

int AdSdk::nextHashCode() {
    // An odd multiplier is a bijection modulo 2^31: every ad of a run gets its own number.
    uint32_t n = ++adsMade_ + simulation_.seed * 7919u;
    // The mask drops the sign bit, so the result is non-negative.
    return static_cast<int>((n * 0x2545F491u) & 0x7FFFFFFFu);
}

// ---------------------------------------------------------------- start-up

void AdSdk::initialize(const AdBuildConfig& config) {
    bool ask = config.privacyDialogEnabled && engine_.system<PrefsStore>().GetInt(kPrivacyAcceptedKey) == 0;
    if (!ask) {
        deliverAfter(simulation_.initSeconds, [this] { answerInitialize(); });
        return;
    }
    dialogPending_ = true;
    // Each call made while the dialog is open is counted, so three calls before the player accepts
    // lead to three initialized events.
    ++initializationsWaiting_;
}

void AdSdk::acceptPrivacyDialog() {
    if (!dialogPending_) return;
    if (onPlayerAnswer) onPlayerAnswer("accept", 0);
    engine_.system<PrefsStore>().SetInt(kPrivacyAcceptedKey, 1);
    dialogPending_ = false;
    for (; initializationsWaiting_ > 0; --initializationsWaiting_)
        deliverAfter(simulation_.initSeconds, [this] { answerInitialize(); });
}

void AdSdk::answerInitialize() {
    // A service that is already up reports success even if configure has since turned initSucceeds
    // off.
    bool success = initialized_ || simulation_.initSucceeds;
    initialized_ = success;
    AdError error =
        success ? AdError{} : AdError::make(AdErrorCode::InitializationFailed, simulation_.initError);
    initialized.RaiseNamed("ad service initialised", success, error);
}

// ---------------------------------------------------------------- full-screen ads

void AdSdk::requestShow(FullscreenAd& slot, const AdObject& ad, std::string placement) {
    // Set before the delivery is queued, so a second show in the same frame already finds the
    // screen busy.
    openPending_ = true;
    deliverSoon([this, &slot, ad, placement = std::move(placement)] { open(slot, ad, placement); });
}

void AdSdk::open(FullscreenAd& slot, const AdObject& ad, const std::string& placement) {
    openPending_ = false;
    float seconds =
        slot.kind() == AdKind::Rewarded ? simulation_.rewardedSeconds : simulation_.interstitialSeconds;
    // A queued end timer is not withdrawn when the player closes early, so it carries the serial
    // of its show. If show 1 is closed and show 2 opens, the timer of show 1 finds serial 2 and
    // leaves it alone.
    uint64_t serial = ++showSerial_;
    int64_t ends = nowNs() + Clock::toNanos(std::max(seconds, 0.0f));
    showing_ = Showing{&slot, ad, placement, ends, serial};
    if (slot.kind() == AdKind::Interstitial) lastInterstitialNs_ = nowNs();
    queue_.push(ends, [this, serial] { endShow(serial); });
    // Raised last, so a handler that asks for showingAd() or tries another show sees this ad as on
    // screen.
    slot.opened.RaiseNamed(slot.label("opened"), ad);
}

void AdSdk::endShow(uint64_t serial) {
    if (!showing_ || showing_->serial != serial) return;  // the player closed it first
    Showing ended = *showing_;
    // Cleared before finish raises closed, so a handler may request the next ad at once without
    // being told that one is showing.
    showing_.reset();
    ended.slot->finish(ended.ad, true);
}

bool AdSdk::heldBack(AdKind kind) const {
    if (kind != AdKind::Interstitial) return false;
    const int64_t now = nowNs();
    if (now < Clock::toNanos(simulation_.interstitialStartDelay)) return true;
    // No interval applies until an interstitial has opened. With a 90 second interval, one opened
    // at 100 s holds the next back until 190 s.
    return lastInterstitialNs_ &&
           now - *lastInterstitialNs_ < Clock::toNanos(simulation_.interstitialMinInterval);
}

std::optional<ShowingAd> AdSdk::showingAd() const {
    if (!showing_) return std::nullopt;
    // The end may already have passed while its timer waits for the next beginFrame, so the time
    // left stops at 0.
    int64_t left = std::max<int64_t>(showing_->endsNs - nowNs(), 0);
    return ShowingAd{showing_->slot->kind(), showing_->placement, Clock::toSeconds(left),
                     showing_->ad.hashCode};
}

void AdSdk::closeShowingAd() {
    if (!showing_) return;
    if (onPlayerAnswer) onPlayerAnswer("close", 0);
    Showing ended = *showing_;
    // The screen is free at once, while closed waits for the queue. The end timer still pending
    // will find nothing showing, or another serial, and return.
    showing_.reset();
    deliverSoon([ended] { ended.slot->finish(ended.ad, false); });
}

// ---------------------------------------------------------------- views

std::shared_ptr<BannerView> AdSdk::createBanner(const AdSize& size, int positionCode) {
    // Whether place returns a rectangle depends on the code alone, so the 1 x 1 sizes serve just
    // to test it.
    if (!AdPosition::place(positionCode, 1, 1, 1, 1))
        reportError("banner position code " + std::to_string(positionCode) +
                    " needs one horizontal and one vertical flag; the banner goes to the top centre");
    // BannerView's constructor is private and open to this class as a friend, which
    // std::make_shared could not use.
    std::shared_ptr<BannerView> view(new BannerView(*this, nextHashCode(), size, positionCode));
    // The list is an owner too, so a banner the game lets go of stays until destroy() is called on
    // it.
    banners_.push_back(view);
    return view;
}

std::shared_ptr<BannerView> AdSdk::createBanner(const AdRect& rect) {
    AdRect checked = rect;
    if (rect.width < 0 || rect.height < 0) {
        reportError("a banner needs a size of at least 0 x 0, got " + std::to_string(rect.width) + " x " +
                    std::to_string(rect.height));
        checked.width = std::max(rect.width, 0);
        checked.height = std::max(rect.height, 0);
    }
    std::shared_ptr<BannerView> view(new BannerView(*this, nextHashCode(), checked));
    banners_.push_back(view);
    return view;
}

std::shared_ptr<NativeAdView> AdSdk::createNative(int x, int y, int width, int height) {
    if (width < 0 || height < 0) {
        reportError("a native view needs a size of at least 0 x 0, got " + std::to_string(width) + " x " +
                    std::to_string(height));
        width = std::max(width, 0);
        height = std::max(height, 0);
    }
    std::shared_ptr<NativeAdView> view(new NativeAdView(*this, nextHashCode(), AdRect{x, y, width, height}));
    natives_.push_back(view);
    return view;
}

ScreenEdges AdSdk::bannerEdges() const {
    // On a screen 720 high, a 50 high banner at y 0 reserves 50 at the top and one at y 670
    // reserves 50 at the bottom. Several on one edge reserve the largest reach, not the sum, and
    // one touching both edges counts for the top.
    ScreenEdges edges;
    const int height = Screen::height();
    for (const auto& banner : banners_) {
        if (!banner->isVisible()) continue;
        const AdRect r = banner->rect();
        if (r.width <= 0 || r.height <= 0) continue;
        // Only a strip along an edge is kept clear; a banner floating mid-screen reserves nothing.
        if (r.y <= 0)
            edges.top = std::max(edges.top, r.y + r.height);
        else if (r.y + r.height >= height)
            edges.bottom = std::max(edges.bottom, height - r.y);
    }
    return edges;
}

void AdSdk::forget(const AdView& view) {
    // Later banners move down one place, which changes the index that onPlayerAnswer reports for
    // them.
    std::erase_if(banners_, [&](const auto& b) { return b.get() == &view; });
    std::erase_if(natives_, [&](const auto& n) { return n.get() == &view; });
}

void AdSdk::reportError(const std::string& line) {
    engine_.log().write(LogChannels::Channel::Error, "AdSdk: " + line);
}

}  // namespace engine
