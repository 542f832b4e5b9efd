/*
 * Runs the ad service against a simulated ad SDK and judges it mainly by the debug lines it
 * writes, the SDK's load counters and the state of its banner. A typical test starts the service
 * through startService, changes the simulation with reconfigure, presses a Show method and then
 * advances game time, because opens, closes and reloads are answered in later frames. Table-driven
 * tests call freshEngine for each case so that log lines and counters begin from nothing. Static
 * game state such as isrewardedgiven is not part of the engine, so the test that uses it resets it
 * by hand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/GameTypes.h"
#include "game/ads/AdsBootstrap.h"
#include "game/ads/AdsManager.h"
#include "game/menus/character_selection.h"
#include "platform/ads/AdSdk.h"
#include "platform/content/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TypeRegistry.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/GameTest.h"

using engine::AdSdk;
using engine::AdSimulation;
using engine::PlayerPrefs;
using game::AdsManager;
using game::character_selection;
using Lines = std::vector<std::string>;

namespace {

const std::string kNotCachedInterstitial = testing_support::kInterstitialNotCached;
const std::string kNotCachedRewarded = testing_support::kRewardedNotCached;

class AdsManagerTest : public testing_support::GameTest {
  protected:
    static AdSimulation instant() { return testing_support::instantAds(); }

    AdSdk& sdk() { return engine().system<AdSdk>(); }

    // The old engine is destroyed before the new one is built; assigning alone would construct the
    // second while the first still lived. References taken from the old engine, such as the result
    // of sdk() or a service, must not be used after this call.
    void freshEngine() {
        engine_.reset();
        engine_ = testing_support::startEngine();
    }

    // The service created, started, its privacy dialog accepted and its first loads answered.
    AdsManager& startService(const AdSimulation& s = instant()) {
        return testing_support::startAds(engine(), s);
    }

    // Edits a copy of the current simulation and hands it back whole, so the settings the change
    // does not touch keep their values. Tests use it after start-up, when the first loads have
    // already been answered under the old settings.
    void reconfigure(const std::function<void(AdSimulation&)>& change) {
        AdSimulation s = sdk().simulation();
        change(s);
        sdk().configure(s);
    }

    int count(const std::string& line) const { return lineCount(line); }

    // The expected line ends with the hash code of the ad that is loaded at the moment of the
    // call. It therefore has to be built after the load has been answered, and after a reload it
    // names the new ad. With no loaded ad the pointer would be null.
    std::string interstitialLoadedLine() {
        return "[Adlume] OnInterstitialAdLoadedEvent event received" +
               std::to_string(sdk().interstitial().loadedAd()->hashCode);
    }
    std::string rewardedLoadedLine() {
        return "[Adlume] OnRewardAdLoadedEvent event received" +
               std::to_string(sdk().rewarded().loadedAd()->hashCode);
    }

    // The run has to be long enough for the ad to open, pay its reward and close, since the
    // callers check the cash right afterwards.
    void watchRewarded() {
        AdsManager::Instance()->ShowRewarded();
        runFor(2.5);
    }
};

// The whole log is compared, so an extra line or a changed order fails as well as a lost one. The
// expected list is built after startService because two of its lines contain the hash codes of ads
// that do not exist earlier.
TEST_F(AdsManagerTest, StartUpLogsInitialisationThenTheThreeLoadsInOrder) {
    startService();
    Lines expected{
        "[Adlume] OnSdkInitializedEvent, success:True, error: ", "[Adlume] The initialization has succeeded",
        interstitialLoadedLine(), rewardedLoadedLine(), "[Adlume] OnBannerAdLoadedEvent event received"};
    EXPECT_EQ(debugLines(), expected);
    ASSERT_TRUE(AdsManager::Instance()->bannerAdView);
    EXPECT_FALSE(AdsManager::Instance()->bannerAdView->isShown()) << "the banner waits for ShowBanner";
    EXPECT_EQ(AdsManager::Instance()->bannerAdView->rect(), (engine::AdRect{0, 0, 1280, 50}));
}

TEST_F(AdsManagerTest, EveryServiceEventWritesItsLineOnce) {
    using Act = std::function<void()>;
    using Line = std::function<std::string()>;
    // Wraps a constant text as a callable, so that constant lines and lines known only after a
    // load fit the same table column. The text is captured by value because the parameter is gone
    // once the lambda has been returned.
    auto fixed = [](std::string text) { return Line([text] { return text; }); };
    auto none = [](AdSimulation&) {};
    auto noFill = [](AdSimulation& s) { s.fillRate = 0; };
    auto nothing = [] {};
    // Opens are made to fail only after start-up, so the ads are loaded normally and the failure
    // comes from the show. The later reload still finds an ad, which keeps load errors out of the
    // log.
    auto failingOpens = [this] {
        reconfigure([](AdSimulation& s) {
            s.opensFail = true;
            s.openError = "screen busy";
        });
    };
    auto showInterstitial = [this] {
        AdsManager::Instance()->ShowInterstitial();
        runFor(1.5);
    };
    auto showRewarded = [this] {
        AdsManager::Instance()->ShowRewarded();
        runFor(2.5);
    };
    // The banner is loaded but hidden after start-up, so it is shown before it is tapped. One step
    // then delivers both the opened and the closed event that two cases look for.
    auto tapBanner = [this] {
        AdsManager::Instance()->ShowBanner();
        AdsManager::Instance()->bannerAdView->tap();
        step();
    };
    // One row is one event: the simulation to start with, what to do after start-up, and the line
    // that must result. Events that belong to start-up itself, such as the first loads, need no
    // further act.
    struct Case {
        const char* event;
        std::function<void(AdSimulation&)> simulation;
        Act act;
        Line line;
    } cases[] = {
        {"initialised", none, nothing, fixed("[Adlume] OnSdkInitializedEvent, success:True, error: ")},
        {"initialisation failed",
         [](AdSimulation& s) {
             s.initSucceeds = false;
             s.initError = "offline";
         },
         nothing, fixed("[Adlume] OnSdkInitializedEvent, success:False, error: offline (code 6)")},
        {"interstitial loaded", none, nothing, [this] { return interstitialLoadedLine(); }},
        {"interstitial load failed", noFill, nothing,
         fixed("[Adlume] OnInterstitialAdLoadFailedEvent event received with error: No ad to show right now "
               "(code 2)")},
        {"interstitial opened", none, showInterstitial,
         fixed("[Adlume] OnInterstitialAdOpenedEvent event received")},
        {"interstitial open failed", none,
         [=, this] {
             failingOpens();
             showInterstitial();
         },
         fixed("[Adlume] OnInterstitialAdOpenFailedEvent event received with error: screen busy (code 5)")},
        {"interstitial closed", none, showInterstitial,
         fixed("[Adlume] OnInterstitialAdClosedEvent event received")},
        {"rewarded loaded", none, nothing, [this] { return rewardedLoadedLine(); }},
        {"rewarded load failed", noFill, nothing,
         fixed("[Adlume] OnRewardAdLoadFailedEvent event received with error: No ad to show right now (code "
               "2)")},
        {"rewarded opened", none, showRewarded, fixed("[Adlume] OnRewardAdOpenedEvent event received")},
        {"rewarded open failed", none,
         [=, this] {
             failingOpens();
             showRewarded();
         },
         fixed("[Adlume] OnRewardAdOpenFailedEvent event received with error: screen busy (code 5)")},
        {"rewarded closed", none, showRewarded, fixed("[Adlume] OnRewardAdClosedEvent event received")},
        {"reward earned", none, showRewarded, fixed("[Adlume] OnRewardAdEarnedEvent event received")},
        {"banner loaded", none, nothing, fixed("[Adlume] OnBannerAdLoadedEvent event received")},
        {"banner failed to load", noFill, nothing,
         fixed("[Adlume] OnBannerAdFailedToLoadEvent event received with error: No ad to show right now "
               "(code 2)")},
        {"banner opened", none, tapBanner, fixed("[Adlume] OnBannerAdOpenedEvent event received")},
        {"banner failed to open", none,
         [=, this] {
             failingOpens();
             tapBanner();
         },
         fixed("[Adlume] OnBannerAdFailedToOpenEvent event received with error: screen busy (code 5)")},
        {"banner closed", none, tapBanner, fixed("[Adlume] OnBannerAdClosedEvent event received")},
        {"native loaded", none,
         [this] {
             AdsManager::Instance()->InitializeNative();
             step();
         },
         fixed("[Adlume] OnNativeAdLoadedEvent event received")},
        {"native failed to load", noFill,
         [this] {
             AdsManager::Instance()->InitializeNative();
             step();
         },
         fixed("[Adlume] OnNativeAdFailedToLoadEvent event received with error: No ad to show right now "
               "(code 2)")},
    };
    for (const Case& c : cases) {
        freshEngine();
        AdSimulation s = instant();
        c.simulation(s);
        startService(s);
        c.act();
        // The line is asked for only now, after the act, because the loaded lines read the ad
        // currently in the slot. The cases that use them do nothing in their act, so that is still
        // the ad whose event was logged.
        std::string line = c.line();
        EXPECT_EQ(count(line), 1) << c.event << ": expected the line \"" << line << "\"";
        // The message calls front() on the error list, which is valid because GoogleTest evaluates
        // the streamed part only when the expectation fails, and then the list is not empty.
        EXPECT_TRUE(errorLines().empty()) << c.event << ": " << errorLines().front();
    }
}

// Loads and the banner depend on a successful initialisation: after a failed one no interstitial
// is even requested, and a press falls back to the not-cached line instead of doing nothing
// visible.
TEST_F(AdsManagerTest, FailedInitialisationLeavesTheServiceWithoutAds) {
    AdSimulation s = instant();
    s.initSucceeds = false;
    AdsManager& service = startService(s);
    EXPECT_EQ(debugLines().back(), "[Adlume] The initialization has failed");
    EXPECT_FALSE(service.bannerAdView);
    EXPECT_EQ(sdk().interstitial().loadRequests(), 0);
    service.ShowInterstitial();
    EXPECT_EQ(debugLines().back(), kNotCachedInterstitial);
}

TEST_F(AdsManagerTest, ClosedOrFailedShowLoadsTheNextAd) {
    AdsManager& service = startService();
    service.ShowInterstitial();
    runFor(1.5);
    EXPECT_TRUE(sdk().interstitial().isLoaded()) << "loaded again after the close";
    // One request came from start-up and the second from the close, so the count shows that a
    // close asks for exactly one new ad.
    EXPECT_EQ(sdk().interstitial().loadRequests(), 2);
    EXPECT_EQ(debugLines().back(), interstitialLoadedLine());

    reconfigure([](AdSimulation& s) { s.opensFail = true; });
    service.ShowRewarded();
    // The two steps separate two states: after the first the failed show has consumed the ad,
    // after the second the replacement has arrived. A single longer run would see only the final
    // state and miss the first.
    step();
    EXPECT_FALSE(sdk().rewarded().isLoaded()) << "the failed show used the ad up";
    step();
    EXPECT_TRUE(sdk().rewarded().isLoaded()) << "loaded again after the failed show";
    EXPECT_EQ(sdk().rewarded().loadRequests(), 2);
}

// The garage's request is the static flag isrewardedgiven, and an earned reward adds 1000 to
// PlayerCash while the flag is set, so 500 becomes 1500 and the flag clears. Without the flag the
// ad is still earned but the cash stays at 500. An ad closed early earns nothing and leaves the
// flag up, so the next ad watched to its end pays for that request.
TEST_F(AdsManagerTest, WatchedRewardPaysOnlyWhenTheGarageAskedForItAndOnlyOnce) {
    struct Case {
        const char* name;
        bool flagBeforeStartUp;  // watch-video pressed while nothing was loaded
        bool flagBeforeWatching;
        bool closedEarly;
        int cashAfter;
        bool flagAfter;
    } cases[] = {
        {"asked by the garage", false, true, false, 1500, false},
        {"asked before any ad was loaded", true, false, false, 1500, false},
        {"not asked by the garage", false, false, false, 500, false},
        {"closed before the end", false, true, true, 500, true},
    };
    for (const Case& c : cases) {
        freshEngine();
        PlayerPrefs::SetInt("PlayerCash", 500);
        // The flag is static and outlives the engine, and the last case leaves work for a second
        // ad, so every case starts by clearing it.
        character_selection::isrewardedgiven = false;
        if (c.flagBeforeStartUp) {
            AdsManager::EnsureInstance().ShowRewarded();
            // Raised after a press that found no ad: the request has to survive the whole start-up
            // and be paid by the ad watched later.
            character_selection::isrewardedgiven = true;
            EXPECT_EQ(debugLines().back(), kNotCachedRewarded) << c.name;
        }
        AdsManager& service = startService();
        if (c.flagBeforeWatching) character_selection::isrewardedgiven = true;
        service.ShowRewarded();
        // The ad must be on screen before it can be closed early, and it opens during this step.
        step();
        if (c.closedEarly) sdk().closeShowingAd();
        runFor(2.5);
        EXPECT_EQ(PlayerPrefs::GetInt("PlayerCash"), c.cashAfter) << c.name;
        EXPECT_EQ(character_selection::isrewardedgiven, c.flagAfter) << c.name;
        EXPECT_EQ(count("[Adlume] OnRewardAdEarnedEvent event received"), c.closedEarly ? 0 : 1) << c.name;

        watchRewarded();  // a second ad, not asked for
        // In the closed-early case the flag is still up, so this second ad turns 500 into 1500. In
        // the other three the flag is down and the balance must not move.
        EXPECT_EQ(PlayerPrefs::GetInt("PlayerCash"), c.flagAfter ? 1500 : c.cashAfter) << c.name;
    }
}

TEST_F(AdsManagerTest, RequestsBeforeStartUpOnlyWriteTheirNotCachedLines) {
    AdsManager& service = AdsManager::EnsureInstance();
    for (int frame = 0; frame < 2; ++frame) {  // before Start, then with the privacy dialog waiting
        engine().log().clear();
        service.ShowInterstitial();
        service.ShowRewarded();
        service.ShowBanner();
        service.HideBanner();
        step();
        // Four calls give two lines: the full-screen requests report that nothing is cached, while
        // showing or hiding a banner that does not exist is silent. The log is cleared at the top
        // of each round so that both rounds compare against the same list.
        EXPECT_EQ(debugLines(), (Lines{kNotCachedInterstitial, kNotCachedRewarded})) << "frame " << frame;
        EXPECT_FALSE(service.bannerAdView);
        EXPECT_TRUE(sdk().banners().empty());
        EXPECT_FALSE(sdk().showingAd());
        EXPECT_EQ(sdk().interstitial().loadRequests(), 0);
        EXPECT_TRUE(errorLines().empty());
    }
}

TEST_F(AdsManagerTest, BannerShowsHidesAndIsDestroyedOnce) {
    AdsManager& service = startService();
    // This second shared pointer keeps the view alive after the service has dropped its own, which
    // is what allows isDestroyed to be asked afterwards.
    std::shared_ptr<engine::BannerView> view = service.bannerAdView;
    service.ShowBanner();
    EXPECT_TRUE(view->isVisible());
    service.HideBanner();
    EXPECT_FALSE(view->isVisible());
    service.DestroyBanner();
    EXPECT_TRUE(view->isDestroyed());
    EXPECT_FALSE(service.bannerAdView);
    EXPECT_TRUE(sdk().banners().empty());
    // With the banner gone, a second destroy, a show and a hide must neither create a new view nor
    // log an error.
    service.DestroyBanner();
    service.ShowBanner();
    service.HideBanner();
    step();
    EXPECT_TRUE(sdk().banners().empty());
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(AdsManagerTest, FailedLoadIsNotRetriedOnItsOwn) {
    AdsManager& service = startService();
    reconfigure([](AdSimulation& s) { s.fillRate = 0; });
    service.ShowInterstitial();
    runFor(1.5);  // closed: the next load finds nothing
    reconfigure([](AdSimulation& s) { s.fillRate = 1; });
    runFor(30.0);
    // The two requests are the one at start-up and the one after the close. The latter failed, and
    // 30 seconds with ads available again bring no third request.
    EXPECT_EQ(sdk().interstitial().loadRequests(), 2);
    EXPECT_FALSE(sdk().interstitial().isLoaded());
    service.ShowInterstitial();
    EXPECT_EQ(debugLines().back(), kNotCachedInterstitial);
}

// Start-up runs with a fill rate of 0, so both slots begin with one failed request. Ads are then
// made available and the handlers are called directly, since with an empty slot there is no real
// ad that could close or fail to open.
TEST_F(AdsManagerTest, AfterAFailedLoadOnlyACloseOrAFailedShowLoadsAgain) {
    engine::AdError error = engine::AdError::make(engine::AdErrorCode::ShowFailed);
    struct Case {
        const char* trigger;
        std::function<void(AdsManager&)> handler;
        bool rewarded;
    } cases[] = {
        {"interstitial closed", [](AdsManager& m) { m.OnInterstitialAdClosedEvent(); }, false},
        {"interstitial open failed", [&](AdsManager& m) { m.OnInterstitialAdOpenFailedEvent(error); }, false},
        {"rewarded closed", [](AdsManager& m) { m.OnRewardAdClosedEvent(); }, true},
        {"rewarded open failed", [&](AdsManager& m) { m.OnRewardAdOpenFailedEvent(error); }, true},
    };
    for (const Case& c : cases) {
        freshEngine();
        AdSimulation s = instant();
        s.fillRate = 0;
        AdsManager& service = startService(s);
        reconfigure([](AdSimulation& sim) { sim.fillRate = 1; });
        // The cast turns the conditional into a reference to the common base class, so one
        // variable can stand for either slot.
        engine::FullscreenAd& slot =
            c.rewarded ? static_cast<engine::FullscreenAd&>(sdk().rewarded()) : sdk().interstitial();
        runFor(10.0);
        EXPECT_EQ(slot.loadRequests(), 1) << c.trigger;
        c.handler(service);
        step();
        EXPECT_EQ(slot.loadRequests(), 2) << c.trigger;
        EXPECT_TRUE(slot.isLoaded()) << c.trigger;
    }
}

TEST_F(AdsManagerTest, ReinitialisationReplacesTheBannerAndKeepsOneHandlerPerEvent) {
    AdsManager& service = startService();
    std::shared_ptr<engine::BannerView> first = service.bannerAdView;
    service.ShowBanner();
    // A second initialisation while the service lives makes the success handler run again. The
    // counts below show the first round plus this one: two banner loads and two success lines, yet
    // just one live banner.
    sdk().initialize({});
    step();
    step();
    EXPECT_TRUE(first->isDestroyed());
    ASSERT_TRUE(service.bannerAdView);
    EXPECT_NE(service.bannerAdView, first);
    EXPECT_EQ(sdk().banners().size(), 1u);
    EXPECT_FALSE(service.bannerAdView->isShown()) << "a new banner waits for ShowBanner";
    EXPECT_EQ(count("[Adlume] OnBannerAdLoadedEvent event received"), 2);
    EXPECT_EQ(count("[Adlume] The initialization has succeeded"), 2);

    // If handlers had been added again on the second initialisation, this single opening would be
    // logged twice.
    service.ShowInterstitial();
    step();
    EXPECT_EQ(count("[Adlume] OnInterstitialAdOpenedEvent event received"), 1);
}

// The instance is the service created last, and EnsureInstance returns it rather than building
// another. The earlier service is displaced but not destroyed, hence two objects of the type at
// the end.
TEST_F(AdsManagerTest, NewerServiceTakesOverTheInstance) {
    AdsManager& first = AdsManager::EnsureInstance();
    EXPECT_EQ(AdsManager::Instance().get(), &first);
    EXPECT_EQ(&AdsManager::EnsureInstance(), &first) << "no second one while one lives";
    auto& second = make("OtherAds").AddComponent<AdsManager>();
    EXPECT_EQ(AdsManager::Instance().get(), &second);
    EXPECT_EQ(&AdsManager::EnsureInstance(), &second);
    EXPECT_EQ(engine::Object::FindObjectsOfType<AdsManager>().size(), 2u);
}

// The scene switch must leave the service, its visible banner and its handlers in place, and the
// bootstrap of the new scene must find that service instead of creating a second one. The single
// opened line confirms that events are still heard once.
TEST_F(AdsManagerTest, ServiceOutlivesSceneSwitchesAndEveryScenesBootstrapFindsIt) {
    make("Bootstrap").AddComponent<game::AdsBootstrap>();
    AdsManager& service = startService();
    ASSERT_EQ(AdsManager::Instance().get(), &service);
    service.ShowBanner();

    engine().system<engine::SceneManager>().newEmptyScene("Next");
    make("Bootstrap").AddComponent<game::AdsBootstrap>();
    step();
    ASSERT_EQ(AdsManager::Instance().get(), &service);
    EXPECT_EQ(engine::Object::FindObjectsOfType<AdsManager>().size(), 1u);
    EXPECT_TRUE(service.bannerAdView->isVisible());
    service.ShowInterstitial();
    step();
    EXPECT_EQ(count("[Adlume] OnInterstitialAdOpenedEvent event received"), 1);
}

TEST_F(AdsManagerTest, DestroyedServiceTakesItsViewsAndHandlersWithIt) {
    AdsManager& service = startService();
    service.ShowBanner();
    service.InitializeNative();
    step();
    engine::Object::Destroy(&service.gameObject());
    // The checks follow a full frame after Destroy, by which time the service has to have removed
    // its banner and native views from the SDK.
    step();
    EXPECT_FALSE(AdsManager::Instance());
    EXPECT_TRUE(sdk().banners().empty());
    EXPECT_TRUE(sdk().nativeViews().empty());
    // The log is emptied so that a line appearing after the next initialisation could only come
    // from a handler that stayed registered.
    engine().log().clear();
    sdk().initialize({});
    runFor(1.0);
    EXPECT_TRUE(debugLines().empty()) << "a dead service hears nothing";
    EXPECT_TRUE(errorLines().empty());
}

// Content refers to types and methods by their text names, so renaming one in code without its
// registration would break that link. The type is asserted before the loop because the loop
// dereferences it.
TEST_F(AdsManagerTest, ContentNamesReachTheServiceAndItsCallableMethods) {
    game::RegisterGameTypes();
    auto& registry = engine::TypeRegistry::global();
    ASSERT_NE(registry.find("AdsBootstrap"), nullptr);
    const engine::TypeInfo* type = registry.find("AdsManager");
    ASSERT_NE(type, nullptr);
    for (const char* method :
         {"ShowInterstitial", "ShowRewarded", "ShowBanner", "HideBanner", "DestroyBanner", "InitializeNative",
          "ShowNative", "HideNative", "DestroyNative"})
        EXPECT_NE(type->findMethod(method), nullptr) << method;
}

}  // namespace

// The shipped pacing: nothing in the first minute, then at most one interstitial per 90 s. A press
// that pacing holds back writes the usual not-cached line, and the ad waits for a later press.
TEST_F(AdsManagerTest, InterstitialPacingDecidesWhichPressesShowAnAd) {
    AdSimulation paced = instant();
    // A default-constructed simulation supplies the shipped delays, replacing those of the instant
    // one. The two assertions pin them at 60 and 90 because the press times in the table are
    // worked out from these values.
    paced.interstitialStartDelay = AdSimulation{}.interstitialStartDelay;
    paced.interstitialMinInterval = AdSimulation{}.interstitialMinInterval;
    ASSERT_EQ(paced.interstitialStartDelay, 60.0f);
    ASSERT_EQ(paced.interstitialMinInterval, 90.0f);
    startService(paced);
    struct Press {
        double at;  // seconds since the engine started
        bool shows;
    };
    const Press presses[] = {
        {1.0, false},    // right after start-up
        {58.0, false},   // still in the first minute
        {61.0, true},    // the first one allowed
        {63.0, false},   // two seconds after the last
        {120.0, false},  // 59 s after the last
        {149.9, false},  // 88.9 s after the last
        {151.5, true},   // 90.5 s after the last
        {300.0, true},   // long after
    };
    for (const Press& press : presses) {
        SCOPED_TRACE("press at " + std::to_string(press.at) + " s");
        const double now = engine::Time::unscaledTime();
        // A round uses about 1.52 s after its press (0.02 + 1.5), so the next press must lie later
        // than that. The tightest pair is 149.9 and 151.5: the round ends near 151.42, which
        // leaves 0.08 s.
        ASSERT_LT(now, press.at);
        runFor(press.at - now);
        // The log runs on through all presses, so a press is judged by how much the count grows,
        // not by its total.
        const int notCachedBefore = count(kNotCachedInterstitial);
        AdsManager::Instance()->ShowInterstitial();
        // A short frame is enough for the ad to open, and it is still on screen when showingAd is
        // read.
        step(0.02);
        const bool opened = sdk().showingAd().has_value();
        EXPECT_EQ(opened, press.shows);
        EXPECT_EQ(count(kNotCachedInterstitial) - notCachedBefore, press.shows ? 0 : 1);
        runFor(1.5);  // an open ad closes after a second; the next one loads at once
    }
    // The three openings are the presses at 61, 151.5 and 300 seconds.
    EXPECT_EQ(count("[Adlume] OnInterstitialAdOpenedEvent event received"), 3);
}

// Pacing is the service's own: with it off, an ad loaded is an ad shown, and rewarded ads never wait.
TEST_F(AdsManagerTest, PacingOffShowsAtEveryPressAndNeverHoldsRewardedAds) {
    AdSimulation paced = instant();
    paced.interstitialStartDelay = 60;
    paced.interstitialMinInterval = 90;
    startService(paced);
    // Held back and not loaded are different things: isLoaded is false while pacing forbids a
    // show, yet loadedAd already points to the ad. Rewarded ads are ready at the same moment, so
    // the delay does not apply to them.
    EXPECT_FALSE(sdk().interstitial().isLoaded()) << "held back in the first minute";
    EXPECT_NE(sdk().interstitial().loadedAd(), nullptr) << "yet the ad is here, kept for later";
    EXPECT_TRUE(sdk().rewarded().isLoaded());
    reconfigure([](AdSimulation& s) {
        s.interstitialStartDelay = 0;
        s.interstitialMinInterval = 0;
    });
    for (int press = 0; press < 3; ++press) {
        AdsManager::Instance()->ShowInterstitial();
        step(0.02);
        EXPECT_TRUE(sdk().showingAd().has_value()) << "press " << press;
        // Long enough for the ad to close and the next one to load, so that the following press
        // finds an ad ready.
        runFor(1.5);
    }
    EXPECT_EQ(count(kNotCachedInterstitial), 0);
}
