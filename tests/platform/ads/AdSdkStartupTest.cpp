/*
 * Checks how the ad service starts up: when its initialized event arrives, what the event carries,
 * and how a privacy dialog holds it back. Simulation settings go in through configure before
 * initialize is called, and answers arrive during a later engine step, so the tests look at the
 * events both before and after stepping. Listeners turn callbacks into strings in one events list,
 * which lets a single comparison check order and text together. Tests that play a second run
 * replace engine_ and must then configure and subscribe again. The last test reads the pacing
 * settings out of project content instead.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/ads/AdPosition.h"
#include "platform/ads/AdSdk.h"
#include "platform/ads/AdSdkFixture.h"
#include "platform/core/Time.h"
#include "platform/prefs/PrefsStore.h"
#include "support/TestEngine.h"
#include "tests/platform/content/ContentFolder.h"

namespace fs = std::filesystem;
using engine::AdBuildConfig;
using engine::AdError;
using engine::AdErrorCode;
using engine::AdSdk;
using engine::AdSimulation;

namespace {

class AdSdkStartupTest : public adtest::AdSdkTest {
  protected:
    void listen() {
        // The subscription belongs to the service of the current engine, so listen() has to be
        // called again after engine_ is replaced. The brackets are added even when the error text
        // is empty, which is why a success reads "success []".
        sdk().initialized.Subscribe([this](bool success, const AdError& error) {
            events.push_back(std::string(success ? "success" : "failure") + " [" + error.toString() + "]");
        });
    }
    static AdBuildConfig withDialog() {
        AdBuildConfig config;
        config.privacyDialogEnabled = true;
        return config;
    }
};

TEST_F(AdSdkStartupTest, InitialisedComesBetweenFramesAfterItsTimeEvenWithTimeStopped) {
    AdSimulation s = instant();
    s.initSeconds = 0.5f;
    sdk().configure(s);
    listen();
    // With the time scale at 0 scaled time stands still, so the start-up delay must be counted in
    // unscaled time for the event to arrive at all.
    engine::Time::SetTimeScale(0);
    sdk().initialize({});
    EXPECT_TRUE(events.empty()) << "never inside the call";
    // 24 frames of 0.02 s make 0.48 s, just short of the 0.5 s delay; the single step further down
    // reaches it.
    runFor(0.48, 0.02);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(sdk().isInitialized());
    step(0.02);
    EXPECT_EQ(events, (std::vector<std::string>{"success []"})) << "a success carries no error text";
    EXPECT_TRUE(sdk().isInitialized());
}

TEST_F(AdSdkStartupTest, FailedInitialisationReportsItsErrorAndEveryLoadFails) {
    AdSimulation s = instant();
    s.initSucceeds = false;
    s.initError = "offline";
    sdk().configure(s);
    listen();
    sdk().initialize({});
    step();
    EXPECT_EQ(events, (std::vector<std::string>{"failure [offline (code 6)]"}));
    EXPECT_FALSE(sdk().isInitialized());

    events.clear();
    record(sdk().interstitial());
    auto banner = sdk().createBanner(engine::AdSize::smartBanner(), engine::AdPosition::TopCenter);
    record(*banner);
    // Both loads return without an event and fail on the next step, in the order they were made:
    // the interstitial's "load failed" first, then the banner's "failed to load".
    sdk().interstitial().load();
    banner->load();
    EXPECT_TRUE(events.empty());
    step();
    const std::string notUp = AdError::make(AdErrorCode::NotInitialized).toString();
    EXPECT_EQ(events, (std::vector<std::string>{"load failed: " + notUp, "failed to load: " + notUp}));
}

TEST_F(AdSdkStartupTest, InitialisingAgainAnswersAgainAndAServiceUpStaysUp) {
    start();
    listen();
    AdSimulation s = instant();
    // The service is already up from start(), so this setting must not matter: the second
    // initialize is answered with a success.
    s.initSucceeds = false;
    sdk().configure(s);
    sdk().initialize({});
    step();
    EXPECT_EQ(events, (std::vector<std::string>{"success []"}));
}

TEST_F(AdSdkStartupTest, PrivacyDialogHoldsStartUpUntilAcceptedAndIsNotShownWhenDisabled) {
    sdk().configure(instant());
    listen();
    sdk().initialize({});
    step();
    EXPECT_FALSE(sdk().privacyDialogPending()) << "disabled in the build configuration";
    EXPECT_EQ(events.size(), 1u);

    // The reset destroys the old engine before the next one is built. Assignment alone would build
    // the new engine while the old one was still alive.
    engine_.reset();
    engine_ = testing_support::startEngine();
    events.clear();
    sdk().configure(instant());
    listen();
    sdk().initialize(withDialog());
    // A second request while the dialog is open is kept as well, and each request gets its own
    // answer after the acceptance.
    sdk().initialize(withDialog());
    runFor(2.0);
    EXPECT_TRUE(sdk().privacyDialogPending());
    EXPECT_TRUE(events.empty()) << "no start-up before the player answered";
    // Accepting closes the dialog and stores a 1 at once, but the start-up events still wait for
    // the next step.
    sdk().acceptPrivacyDialog();
    EXPECT_FALSE(sdk().privacyDialogPending());
    EXPECT_EQ(engine().system<engine::PrefsStore>().GetInt(AdSdk::kPrivacyAcceptedKey), 1);
    EXPECT_TRUE(events.empty()) << "answered between frames";
    step();
    EXPECT_EQ(events, (std::vector<std::string>{"success []", "success []"})) << "both requests answered";
}

class TempFolder {
  public:
    TempFolder() {
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable string.
        std::string pattern = (fs::temp_directory_path() / "ads-test-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() {
        // With an error code remove_all reports a failed removal instead of throwing, and an
        // exception leaving a destructor would end the program.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    std::string file(const char* name) const { return (path_ / name).string(); }

  private:
    fs::path path_;
};

TEST_F(AdSdkStartupTest, AcceptedPrivacyDialogIsRememberedByTheNextRun) {
    TempFolder folder;
    engine::EngineOptions options;
    options.prefsPath = folder.file("prefs.db");
    // The runs have only the preferences file in common. Run 0 is asked and accepts; run 1 finds
    // the stored answer and starts within one step.
    for (int run = 0; run < 2; ++run) {
        engine_.reset();
        engine_ = testing_support::startEngine(options);
        events.clear();
        sdk().configure(instant());
        listen();
        sdk().initialize(withDialog());
        step();
        if (run == 0) {
            EXPECT_TRUE(sdk().privacyDialogPending()) << "first run asks";
            sdk().acceptPrivacyDialog();
            step();
        } else {
            EXPECT_FALSE(sdk().privacyDialogPending()) << "the answer was kept in the store";
        }
        EXPECT_EQ(events, (std::vector<std::string>{"success []"})) << "run " << run;
    }
}

// The project's content sets how the interstitials are paced; what it leaves out keeps the default.
TEST(AdSdkProjectPacing, TheProjectsAdsBlockPacesTheInterstitials) {
    testing_support::ContentFolder folder;
    folder.write("project.json", R"({"scenes": [], "ads": {"interstitialStartDelay": 5}})");
    // This refers into the running service, so it is checked before the folder is started again.
    const engine::AdSimulation& paced = folder.start().system<engine::AdSdk>().simulation();
    EXPECT_FLOAT_EQ(paced.interstitialStartDelay, 5.0f);
    EXPECT_FLOAT_EQ(paced.interstitialMinInterval, engine::AdSimulation{}.interstitialMinInterval);
    // A 0 in the content is a value like any other and must not be mistaken for a missing key,
    // which would bring back the default.
    folder.write("project.json", R"({"scenes": [], "ads": {"interstitialMinInterval": 0}})");
    const engine::AdSimulation& uncapped = folder.start().system<engine::AdSdk>().simulation();
    EXPECT_FLOAT_EQ(uncapped.interstitialStartDelay, engine::AdSimulation{}.interstitialStartDelay);
    EXPECT_FLOAT_EQ(uncapped.interstitialMinInterval, 0.0f);
}

}  // namespace
