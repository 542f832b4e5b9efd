/*
 * Takes interstitial and rewarded ads through loading, showing and closing against a simulated ad
 * service, and checks the order of the events they raise. Calls such as load and show only start
 * something; the outcome arrives as an event in a later frame, so tests act, check that nothing
 * has come yet, then step. An ad must be loaded before it can be shown, and showing it uses it up.
 * The events land in one shared list, so a test records just the ads it cares about.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/ads/AdSdk.h"
#include "platform/ads/AdSdkFixture.h"
#include "platform/core/Time.h"
#include "support/TestEngine.h"

using engine::AdError;
using engine::AdErrorCode;
using engine::AdKind;
using engine::AdSimulation;
using Events = std::vector<std::string>;

namespace {

// Adds a starting point where both kinds of full-screen ad are ready to show.
class AdSdkFullscreenTest : public adtest::AdSdkTest {
  protected:
    // Started, with an interstitial and a rewarded ad loaded.
    void startLoaded(const AdSimulation& s = instant()) {
        // Recording usually begins after this call, which keeps these "loaded" events out of a
        // test's list.
        start(s);
        sdk().interstitial().load();
        sdk().rewarded().load();
        step();
        ASSERT_TRUE(sdk().interstitial().isLoaded());
        ASSERT_TRUE(sdk().rewarded().isLoaded());
    }
    // Expected texts are built from the error code, so a change of wording does not break the
    // tests.
    static std::string errorText(AdErrorCode code) { return AdError::make(code).toString(); }
};

TEST_F(AdSdkFullscreenTest, LoadAnswersAfterItsLatencyOnUnscaledTimeNeverInsideTheCall) {
    AdSimulation s = instant();
    s.loadSeconds = 1.0f;
    start(s);
    record(sdk().interstitial());
    engine::Time::SetTimeScale(0);  // a level panel stops the game; ads still load
    int loadedHash = -1;
    sdk().interstitial().loaded.Subscribe([&](const engine::AdObject& ad) { loadedHash = ad.hashCode; });
    sdk().interstitial().load();
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(sdk().interstitial().isLoading());
    // Nine frames of 0.1 fall short of the one-second latency and the next one reaches it. Game
    // time stands still meanwhile, so only unscaled time can bring the answer.
    runFor(0.9, 0.1);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(sdk().interstitial().isLoaded());
    step(0.1);
    EXPECT_EQ(events, Events{"loaded"});
    ASSERT_NE(sdk().interstitial().loadedAd(), nullptr);
    EXPECT_EQ(sdk().interstitial().loadedAd()->hashCode, loadedHash) << "the handler gets the loaded ad";
    EXPECT_EQ(sdk().interstitial().loadedAd()->kind, AdKind::Interstitial);
}

TEST_F(AdSdkFullscreenTest, LoadWhileLoadingOrLoadedIsCountedButAsksNothing) {
    start();
    record(sdk().rewarded());
    sdk().rewarded().load();
    sdk().rewarded().load();
    step();
    sdk().rewarded().load();
    step();
    EXPECT_EQ(events, Events{"loaded"});
    // Three calls, two while waiting and one with an ad in hand, are all counted but lead to a
    // single "loaded".
    EXPECT_EQ(sdk().rewarded().loadRequests(), 3);
}

TEST_F(AdSdkFullscreenTest, ShownAdOpensNextFrameCountsDownOnUnscaledTimeAndClosesByItself) {
    startLoaded();
    record(sdk().interstitial());
    sdk().interstitial().show("Menu");
    EXPECT_FALSE(sdk().interstitial().isLoaded()) << "showing uses the ad up";
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(sdk().showingAd());
    engine::Time::SetTimeScale(0);
    step(0.1);
    EXPECT_EQ(events, Events{"opened"});
    auto showing = sdk().showingAd();
    ASSERT_TRUE(showing);
    EXPECT_EQ(showing->kind, AdKind::Interstitial);
    EXPECT_EQ(showing->placement, "Menu");
    // The frame that opens the ad takes nothing off its time: the full second is left, although
    // 0.1 has just passed.
    EXPECT_FLOAT_EQ(showing->secondsLeft, 1.0f);
    runFor(0.9, 0.1);
    ASSERT_TRUE(sdk().showingAd());
    EXPECT_NEAR(sdk().showingAd()->secondsLeft, 0.1f, 1e-5f);
    EXPECT_EQ(events, Events{"opened"});
    step(0.1);
    EXPECT_EQ(events, (Events{"opened", "closed"}));
    EXPECT_FALSE(sdk().showingAd());
}

// The reward comes before "closed", so a handler for closing can already know whether it was
// earned.
TEST_F(AdSdkFullscreenTest, RewardIsEarnedOnlyForAnAdWatchedToItsEnd) {
    struct Case {
        const char* name;
        bool rewardEarned;
        bool closedEarly;
        Events expected;
    } cases[] = {
        {"watched to the end", true, false, {"opened", "earned", "closed"}},
        {"closed by the player", true, true, {"opened", "closed"}},
        {"configured to earn nothing", false, false, {"opened", "closed"}},
    };
    for (const Case& c : cases) {
        // The old engine goes before the new one starts, so the two do not exist side by side. Its
        // ads take their subscriptions with them, and the list is emptied by hand.
        engine_.reset();
        engine_ = testing_support::startEngine();
        events.clear();
        AdSimulation s = instant();
        s.rewardEarned = c.rewardEarned;
        startLoaded(s);
        record(sdk().rewarded());
        sdk().rewarded().show("Garage");
        step();
        if (c.closedEarly) {
            // The ad leaves the screen inside this call, but its event waits for a later frame.
            // The reward is lost although the settings would have granted it.
            sdk().closeShowingAd();
            EXPECT_FALSE(sdk().showingAd()) << c.name << ": the overlay goes at once";
            EXPECT_EQ(events, Events{"opened"}) << c.name << ": closed comes between frames";
        }
        // Long enough for an ad to run out, and for a reward after an early close to show up if
        // one were wrongly given.
        runFor(3.0);
        EXPECT_EQ(events, c.expected) << c.name;
    }
}

TEST_F(AdSdkFullscreenTest, ShowsThatCannotHappenFailToOpenBetweenFrames) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string error;
        // Each arrange runs inside the loop, on that case's fresh engine, not when the table is
        // built.
        bool adUsedUp;
    } cases[] = {
        {"before start-up", [this] { sdk().configure(instant()); }, errorText(AdErrorCode::NotInitialized),
         false},
        {"nothing loaded", [this] { start(); }, errorText(AdErrorCode::NotReady), false},
        {"another ad on screen",
         [this] {
             startLoaded();
             // No frame passes before the second show, so an ad that is merely about to open
             // already blocks another. Only the interstitial is recorded, which keeps this ad's
             // own events out of the list.
             sdk().rewarded().show("first");
         },
         errorText(AdErrorCode::AlreadyShowing), false},
        {"configured to fail",
         [this] {
             AdSimulation s = instant();
             s.opensFail = true;
             s.openError = "renderer lost";
             startLoaded(s);
         },
         "renderer lost (code 5)", true},
    };
    for (const Case& c : cases) {
        engine_.reset();
        engine_ = testing_support::startEngine();
        events.clear();
        c.arrange();
        // Noted before the show, because "used up" means loaded before and not loaded after; with
        // nothing loaded it stays false.
        bool wasLoaded = sdk().interstitial().isLoaded();
        record(sdk().interstitial());
        sdk().interstitial().show("Menu");
        EXPECT_TRUE(events.empty()) << c.name;
        step();
        EXPECT_EQ(events, Events{"open failed: " + c.error}) << c.name;
        EXPECT_EQ(wasLoaded && !sdk().interstitial().isLoaded(), c.adUsedUp) << c.name;
    }
}

TEST_F(AdSdkFullscreenTest, ClosingTheOverlayWithNothingShownDoesNothing) {
    startLoaded();
    record(sdk().interstitial());
    // With nothing on screen there is no "closed" event, and the loaded ad is still there to show.
    sdk().closeShowingAd();
    step();
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(sdk().interstitial().isLoaded());
}

TEST_F(AdSdkFullscreenTest, NonsenseTimesAndRatesReadAsTheirLowEnd) {
    AdSimulation s = instant();
    // Not-a-number passes neither a "less than" nor a "greater than" test, so a plain clamp could
    // let it through. Here it must act as 0: the answer comes in the next frame, and a fill rate
    // of 0 finds no ad.
    s.loadSeconds = std::numeric_limits<float>::quiet_NaN();
    s.interstitialSeconds = -3;
    s.fillRate = std::numeric_limits<float>::quiet_NaN();
    start(s);
    record(sdk().interstitial());
    sdk().interstitial().load();
    step();
    EXPECT_EQ(events, Events{"load failed: " + errorText(AdErrorCode::NoFill)});
    // A rate above the range fills the request. The new settings take effect without initialising
    // again.
    s.fillRate = 7;
    sdk().configure(s);
    sdk().interstitial().load();
    step();
    sdk().interstitial().show("Menu");
    // The length of -3 counts as 0, so two frames are enough for the ad to open and close.
    step();
    step();
    EXPECT_EQ(events,
              (Events{"load failed: " + errorText(AdErrorCode::NoFill), "loaded", "opened", "closed"}));
}

}  // namespace
