/*
 * Checks banner and native ad views: where they sit, when they can be seen, which events their
 * loads and taps raise, and what remains after they are destroyed. A view is visible only while it
 * is both loaded and shown, and loads and taps are answered on a later engine step. Expected
 * rectangles are x, y, width and height, with y counted down from the top of the screen. The
 * screen size is shared by the whole process, so the fixture sets it around each test. Tests of
 * the simulated randomness repeat the same loads on fresh engines and compare the results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/ads/AdPosition.h"
#include "platform/ads/AdSdk.h"
#include "platform/ads/AdSdkFixture.h"
#include "platform/core/Screen.h"
#include "support/TestEngine.h"

using engine::AdPosition;
using engine::AdRect;
using engine::AdSimulation;
using engine::AdSize;
using engine::Screen;
using Events = std::vector<std::string>;

namespace {

class AdSdkViewTest : public adtest::AdSdkTest {
  protected:
    // The expected rectangles assume this size. The destructor sets it again because some tests
    // change it and the value would otherwise carry over into later tests.
    AdSdkViewTest() { Screen::SetSize(1280, 720); }
    ~AdSdkViewTest() override { Screen::SetSize(1280, 720); }
};

TEST_F(AdSdkViewTest, BannerAppearsOnlyLoadedAndShownAndIsGoneForGoodOnceDestroyed) {
    start();
    auto banner = sdk().createBanner(AdSize::smartBanner(), AdPosition::TopCenter);
    record(*banner);
    EXPECT_EQ(banner->rect(), (AdRect{0, 0, 1280, 50})) << "a strip across the top";
    // The wish to be shown is remembered: once the load finishes, the banner appears without a
    // second show().
    banner->show();
    EXPECT_FALSE(banner->isVisible()) << "nothing to draw before it loaded";
    banner->load();
    EXPECT_TRUE(events.empty());
    step();
    EXPECT_EQ(events, Events{"loaded"});
    EXPECT_TRUE(banner->isVisible());
    banner->hide();
    EXPECT_FALSE(banner->isVisible());
    banner->show();
    ASSERT_EQ(sdk().banners().size(), 1u);

    AdSimulation slow = instant();
    // A one-second load is still pending when the banner is destroyed, and the two seconds run
    // afterwards would bring out any late event.
    slow.loadSeconds = 1;
    sdk().configure(slow);
    banner->load();  // still on its way when the banner goes
    banner->destroy();
    // Destroying twice is allowed, and the show, load and tap that follow must do nothing.
    banner->destroy();
    EXPECT_TRUE(banner->isDestroyed());
    EXPECT_FALSE(banner->isVisible());
    EXPECT_TRUE(sdk().banners().empty());
    banner->show();
    banner->load();
    banner->tap();
    runFor(2.0);
    EXPECT_EQ(events, Events{"loaded"}) << "no event for a destroyed banner";
    EXPECT_FALSE(banner->isVisible());
}

TEST_F(AdSdkViewTest, PositionCodesPlaceTheBannerOnScreen) {
    // For a 320 x 50 banner on 1280 x 720, centring gives x = (1280 - 320) / 2 = 480 and y = (720
    // - 50) / 2 = 335, the right edge gives x = 960, and the bottom edge gives y = 670.
    struct Case {
        int code;
        AdRect rect;
    } cases[] = {
        {AdPosition::Top | AdPosition::CenterHorizontal, {480, 0, 320, 50}},
        {AdPosition::Top | AdPosition::Left, {0, 0, 320, 50}},
        {AdPosition::Top | AdPosition::Right, {960, 0, 320, 50}},
        {AdPosition::Bottom | AdPosition::CenterHorizontal, {480, 670, 320, 50}},
        {AdPosition::CenterVertical | AdPosition::Left, {0, 335, 320, 50}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sdk().createBanner(AdSize::banner(), c.code)->rect(), c.rect) << "code " << c.code;
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(AdSdkViewTest, BadPositionCodeIsReportedAndTheBannerGoesToTheTopCentre) {
    for (int code : {0, 8, 2, 3, 8 | 32 | 2, 10 | 64}) {
        // Clearing the log each round makes the single error line belong to this code alone.
        engine().log().clear();
        auto banner = sdk().createBanner(AdSize::banner(), code);
        EXPECT_EQ(banner->rect(), (AdRect{480, 0, 320, 50})) << "code " << code;
        ASSERT_EQ(errorLines().size(), 1u) << "code " << code;
        EXPECT_NE(errorLines()[0].find("position code " + std::to_string(code)), std::string::npos)
            << errorLines()[0];
    }
}

TEST_F(AdSdkViewTest, SmartBannerFollowsTheScreenSize) {
    auto banner = sdk().createBanner(AdSize::smartBanner(), AdPosition::TopCenter);
    struct Case {
        int width, height;
        AdRect rect;
    } cases[] = {{640, 360, {0, 0, 640, 32}}, {1280, 720, {0, 0, 1280, 50}}, {1920, 1080, {0, 0, 1920, 90}}};
    for (const Case& c : cases) {
        // The banner is made once and never touched again, so rect() has to work from the current
        // screen size. The width follows the screen, while the height goes 32, 50, 90 for screens
        // 360, 720 and 1080 high.
        Screen::SetSize(c.width, c.height);
        EXPECT_EQ(banner->rect(), c.rect) << c.width << "x" << c.height;
    }
}

TEST_F(AdSdkViewTest, TappedBannerOpensAndComesBackOrFailsToOpen) {
    start();
    auto banner = sdk().createBanner(AdRect{10, 20, 300, 40});
    EXPECT_EQ(banner->rect(), (AdRect{10, 20, 300, 40}));
    banner->load();
    step();
    // Recording starts after the load, which keeps "loaded" out of the events compared below.
    record(*banner);
    banner->tap();
    step();
    EXPECT_TRUE(events.empty()) << "a hidden banner cannot be tapped";
    banner->show();
    banner->tap();
    EXPECT_TRUE(events.empty());
    step();
    // One step delivers both events, the opening before the closing.
    EXPECT_EQ(events, (Events{"opened", "closed"}));

    events.clear();
    AdSimulation s = instant();
    // The new setting applies to the next tap on the banner that is already loaded; no reload is
    // needed.
    s.opensFail = true;
    sdk().configure(s);
    banner->tap();
    step();
    EXPECT_EQ(events, Events{"failed to open: The ad could not be shown (code 5)"});
}

TEST_F(AdSdkViewTest, NativeViewSitsInItsRectangleAndReportsItsLoads) {
    AdSimulation s = instant();
    // A fill rate of 0 makes the load fail for want of an ad; the 1 set later makes the same view
    // succeed.
    s.fillRate = 0;
    start(s);
    auto native = sdk().createNative(0, 0, 375, 200);
    record(*native);
    EXPECT_EQ(native->rect(), (AdRect{0, 0, 375, 200}));
    // Called once, before the failing load, and still in force after the later successful one,
    // which is why the view becomes visible without another show().
    native->show();
    native->load();
    step();
    EXPECT_EQ(events, Events{"failed to load: No ad to show right now (code 2)"});
    EXPECT_FALSE(native->isVisible());
    s.fillRate = 1;
    sdk().configure(s);
    native->load();
    step();
    EXPECT_TRUE(native->isVisible());
    ASSERT_EQ(sdk().nativeViews().size(), 1u);
    native->destroy();
    EXPECT_TRUE(sdk().nativeViews().empty());
}

TEST_F(AdSdkViewTest, NegativeViewSizesAreReportedAndTakenAsZero) {
    auto native = sdk().createNative(5, 5, -10, 200);
    auto banner = sdk().createBanner(AdRect{0, 0, 320, -1});
    // Only the negative side becomes 0; the position and the other side are kept, and each view
    // logs one error.
    EXPECT_EQ(native->rect(), (AdRect{5, 5, 0, 200}));
    EXPECT_EQ(banner->rect(), (AdRect{0, 0, 320, 0}));
    EXPECT_EQ(errorLines().size(), 2u);
}

// Outcomes of a run of loads at a fill rate, as a string of 1 (filled) and 0.
std::string fillPattern(engine::AdSdk& sdk, engine::Engine& e, float rate, uint32_t seed, int loads) {
    AdSimulation s;
    // With no delays each answer arrives on the step right after its request, so every load adds
    // exactly one character to the pattern.
    s.initSeconds = 0;
    s.loadSeconds = 0;
    s.fillRate = rate;
    s.seed = seed;
    sdk.configure(s);
    sdk.initialize({});
    e.step(0.02);
    auto view = sdk.createNative(0, 0, 10, 10);
    std::string pattern;
    // Both handlers write to the local string by reference, so no load may still be pending when
    // this function returns. The step after each load sees to that.
    view->loaded.Subscribe([&] { pattern += '1'; });
    view->failedToLoad.Subscribe([&](const engine::AdError&) { pattern += '0'; });
    for (int i = 0; i < loads; ++i) {
        view->load();
        e.step(0.02);
    }
    return pattern;
}

TEST_F(AdSdkViewTest, FillRateIsDrawnFromTheSeedSoRunsRepeat) {
    const int loads = 400;
    std::string first = fillPattern(sdk(), engine(), 0.25f, 7, loads);
    // A fresh engine keeps the draws of the previous run from influencing the next, leaving the
    // seed as the only difference.
    engine_.reset();
    engine_ = testing_support::startEngine();
    std::string again = fillPattern(sdk(), engine(), 0.25f, 7, loads);
    engine_.reset();
    engine_ = testing_support::startEngine();
    std::string otherSeed = fillPattern(sdk(), engine(), 0.25f, 8, loads);
    engine_.reset();
    engine_ = testing_support::startEngine();
    std::string never = fillPattern(sdk(), engine(), 0.0f, 7, 20);
    engine_.reset();
    engine_ = testing_support::startEngine();
    std::string always = fillPattern(sdk(), engine(), 1.0f, 7, 20);

    ASSERT_EQ(first.size(), static_cast<size_t>(loads));
    EXPECT_EQ(first, again);
    EXPECT_NE(first, otherSeed);
    // A rate of 0.25 over 400 loads should fill about 100. The standard deviation is about 8.7, so
    // the limits of 70 and 130 lie more than three deviations out, and a fixed seed gives the same
    // count on every run.
    long filled = std::count(first.begin(), first.end(), '1');
    EXPECT_GT(filled, 70) << "about a quarter of 400";
    EXPECT_LT(filled, 130);
    EXPECT_EQ(never, std::string(20, '0'));
    EXPECT_EQ(always, std::string(20, '1'));
}

TEST_F(AdSdkViewTest, EveryAdObjectHasItsOwnDecimalHashCodeRepeatableBySeed) {
    auto hashes = [this] {
        start();
        std::vector<int> out;
        // This handler refers to the local vector, so the engine must be replaced before hashes()
        // is called again; otherwise the old handler would write to a vector that is gone.
        sdk().interstitial().loaded.Subscribe(
            [&](const engine::AdObject& ad) { out.push_back(ad.hashCode); });
        // Each round loads, shows and closes one interstitial so that the next load brings a new
        // ad object. Five of these plus the banner and the native view give the seven codes
        // expected below.
        for (int i = 0; i < 5; ++i) {
            sdk().interstitial().load();
            step();
            sdk().interstitial().show("x");
            step();
            sdk().closeShowingAd();
            step();
        }
        out.push_back(sdk().createBanner(AdSize::banner(), AdPosition::TopCenter)->hashCode());
        out.push_back(sdk().createNative(0, 0, 1, 1)->hashCode());
        return out;
    };
    std::vector<int> first = hashes();
    engine_.reset();
    engine_ = testing_support::startEngine();
    std::vector<int> second = hashes();
    ASSERT_EQ(first.size(), 7u);
    EXPECT_EQ(first, second);
    EXPECT_EQ(std::set<int>(first.begin(), first.end()).size(), first.size()) << "no two alike";
    for (int h : first) EXPECT_GE(h, 0);
}

TEST_F(AdSdkViewTest, ViewKeptPastItsEngineIsHarmless) {
    start();
    auto banner = sdk().createBanner(AdSize::smartBanner(), AdPosition::TopCenter);
    banner->load();
    step();
    banner->show();
    // The test's own handle keeps the banner alive after the service has gone. The calls that
    // follow must cope without it, and destroy() must still mark the banner as destroyed.
    engine_.reset();
    banner->load();
    banner->tap();
    banner->hide();
    banner->destroy();
    EXPECT_TRUE(banner->isDestroyed());
}

}  // namespace

namespace {

// A banner along an edge keeps that strip for itself while it is drawn; the UI lays out in the rest.
TEST_F(AdSdkViewTest, AVisibleBannerAlongAnEdgeReservesItsStrip) {
    start();
    struct Case {
        const char* what;
        int code;
        engine::ScreenEdges edges;
    };
    // The edges are top, then bottom. At 720 high the smart banner takes 50, and a banner in the
    // middle of the screen reserves nothing although it is visible.
    const Case cases[] = {
        {"top centre", AdPosition::TopCenter, {50, 0}},
        {"bottom left", AdPosition::Bottom | AdPosition::Left, {0, 50}},
        {"mid-screen", AdPosition::CenterVertical | AdPosition::CenterHorizontal, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto banner = sdk().createBanner(AdSize::smartBanner(), c.code);
        banner->show();
        EXPECT_EQ(Screen::safeArea().height, 720.0f) << "nothing reserved before it loaded";
        banner->load();
        step();
        ASSERT_TRUE(banner->isVisible());
        EXPECT_EQ(sdk().bannerEdges().top, c.edges.top);
        EXPECT_EQ(sdk().bannerEdges().bottom, c.edges.bottom);
        const engine::SafeArea area = Screen::safeArea();
        // The safe area counts y up from the bottom, unlike the banner rectangles: a bottom banner
        // gives y = 50 and height 670, while a top one leaves y at 0 with the same height.
        EXPECT_EQ(area.y, static_cast<float>(c.edges.bottom));
        EXPECT_EQ(area.height, static_cast<float>(720 - c.edges.top - c.edges.bottom));
        banner->hide();
        EXPECT_EQ(Screen::safeArea().height, 720.0f) << "hidden, it gives the strip back";
        // Shown again first, so that destroy() has a strip to give back. Destroying it also leaves
        // the next case with a full safe area.
        banner->show();
        banner->destroy();
        EXPECT_EQ(Screen::safeArea().height, 720.0f) << "destroyed, likewise";
    }
    Screen::SetSize(1280, 1080);
    auto tall = sdk().createBanner(AdSize::smartBanner(), AdPosition::TopCenter);
    tall->load();
    tall->show();
    step();
    EXPECT_EQ(Screen::safeArea().height, 1080.0f - 90.0f) << "a taller screen's taller strip";
    // The screen outlives the engine, so the strip must be released when the service goes, even
    // though the banner was never hidden or destroyed.
    engine_.reset();
    EXPECT_EQ(Screen::safeArea().height, 1080.0f) << "a service that is gone reserves nothing";
}

}  // namespace
