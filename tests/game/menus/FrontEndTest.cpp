/*
 * Runs the menu scripts in opened scenes and presses their buttons by passing method names to
 * CallMethod. The results are read from engine-wide state such as the time scale, the audio pause,
 * the saved preferences, the active scene and the quit request, as well as from the panels. A
 * scene load shows up only after a step(), so the tests step between a load button and the scene
 * check.
 */
#include <string>

#include "game/menus/MainMenu.h"
#include "game/menus/MainMenuManager.h"
#include "game/menus/MainMenuManagerScript.h"
#include "game/menus/MainscreenManager.h"
#include "platform/ads/BannerView.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "tests/support/BuildListTest.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::Time;
using game::MainMenuManager;
using game::MainscreenManager;

// Opens the consent menu more than once within a test. The preference "Once" carries the accepted
// answer from one opening to the next, so a second openMenu() stands for the next start of the
// game.
class ConsentPanelTest : public testing_support::BuildListTest {
  protected:
    // The main menu opened afresh, as at each start of the game.
    MainscreenManager& openMenu() {
        open("MainMenu");
        // Made hidden, so a visible panel after the step can only have been shown by the script.
        GameObject& panel = make("Panel", false);
        auto& consent = make("Consent").AddComponent<MainscreenManager>();
        consent.Panel = engine::Ref<GameObject>(&panel);
        // Stepped after Panel is assigned, so the script has its reference when it first runs and
        // callers see the settled state.
        step();
        return consent;
    }
};

TEST_F(ConsentPanelTest, FirstRunStopsTimeBehindThePanelUntilAccepted) {
    MainscreenManager& consent = openMenu();
    EXPECT_TRUE(consent.Panel->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.0f);

    consent.CallMethod("Iaccept");
    EXPECT_FALSE(consent.Panel->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("Once"), 1);

    // Each opening makes its own panel and script, so the checks go through the new reference and
    // not the first one.
    MainscreenManager& again = openMenu();
    EXPECT_FALSE(again.Panel->activeSelf()) << "an accepted panel never shows again";
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(ConsentPanelTest, NotNowHidesThePanelOnlyUntilTheNextStart) {
    MainscreenManager& consent = openMenu();
    consent.CallMethod("NotNowbtn");
    EXPECT_FALSE(consent.Panel->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // The refusal must not be stored as 1; that is why the next opening shows the panel and stops
    // time again.
    EXPECT_EQ(PlayerPrefs::GetInt("Once"), 0);

    MainscreenManager& again = openMenu();
    EXPECT_TRUE(again.Panel->activeSelf());
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

class MainMenuTest : public testing_support::BuildListTest {
  protected:
    // Returns before any step, so a test can still set fields such as the links; the caller has to
    // step itself.
    MainMenuManager& openMenu() {
        open("MainMenu");
        makeClickObject();
        makeQuietAds();
        GameObject& exit = make("Exit", false);
        auto& menu = make("Menu").AddComponent<MainMenuManager>();
        menu.exit = engine::Ref<GameObject>(&exit);
        return menu;
    }
};

TEST_F(MainMenuTest, StartResumesAPausedGameAndShowsTheBanner) {
    open("MainMenu");
    game::AdsManager& ads = startAds();
    // Asserted first because the next line goes through bannerAdView. The banner must also start
    // hidden, or the later check would prove nothing.
    ASSERT_TRUE(ads.bannerAdView);
    ASSERT_FALSE(ads.bannerAdView->isShown());

    // Paused before the menu exists, so the return to 1 and the unpaused audio come from the
    // menu's first step.
    Time::SetTimeScale(0);
    engine::AudioListener::pause = true;
    make("Menu").AddComponent<MainMenuManager>();
    step();
    EXPECT_TRUE(ads.bannerAdView->isShown());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(engine::AudioListener::pause);
}

TEST_F(MainMenuTest, PlayClicksAndLoadsTheNextSceneInTheBuildList) {
    MainMenuManager& menu = openMenu();
    step();
    menu.CallMethod("PlayGame");
    // The click is counted straight after the call, while the scene is checked only once a step
    // has carried out the load.
    EXPECT_EQ(clicks(), 1);
    step();
    EXPECT_EQ(activeScene(), "PlayerSelection");
}

TEST_F(MainMenuTest, ExitAsksForAnInterstitialAndItsAnswersQuitOrClose) {
    MainMenuManager& menu = openMenu();
    step();
    menu.CallMethod("exitbtn");
    EXPECT_EQ(lineCount(kInterstitialLine), 1);
    EXPECT_TRUE(menu.exit->activeSelf());

    // Tried while the panel is open, so a wrong reaction would show. Answer 0 then closes it and
    // answer 1 quits; quitting comes last because the checks before it need the quit request still
    // unset.
    menu.CallMethod("exitaction", 2);
    EXPECT_TRUE(menu.exit->activeSelf()) << "an unknown answer does nothing";
    EXPECT_FALSE(engine().quitRequested());

    menu.CallMethod("exitaction", 0);
    EXPECT_FALSE(menu.exit->activeSelf());
    EXPECT_FALSE(engine().quitRequested());

    menu.CallMethod("exitaction", 1);
    EXPECT_TRUE(engine().quitRequested());
}

TEST_F(MainMenuTest, LinkButtonsClickAndOpenTheirOwnLink) {
    MainMenuManager& menu = openMenu();
    menu.MoreAppsURL = "more games";  // not an address: the refusal line names what was opened
    menu.RateUsURL = "rate us";
    step();
    menu.CallMethod("MoreApps");
    menu.CallMethod("RateUs");
    // One click for each of the two buttons. The differing link texts show that neither button
    // opens the other's link.
    EXPECT_EQ(clicks(), 2);
    EXPECT_TRUE(hasErrorStartingWith("OpenURL refused 'more games'"));
    EXPECT_TRUE(hasErrorStartingWith("OpenURL refused 'rate us'"));
}

TEST_F(MainMenuTest, AMissingClickObjectStopsPlayBeforeTheLoad) {
    open("MainMenu");
    makeQuietAds();
    // Built by hand instead of through openMenu(), which would make the click object this test
    // leaves out.
    auto& menu = make("Menu").AddComponent<MainMenuManager>();
    step();
    menu.CallMethod("PlayGame");
    step();
    EXPECT_EQ(activeScene(), "MainMenu");
    EXPECT_FALSE(errorLines().empty());
}

TEST_F(MainMenuTest, NextAndTheSecondMenusButtonsLoadTheirScenes) {
    // Pairs a method with the scene it must load, which need not share its name: "MainMenu" leads
    // to "Boot". LevelSelection, where each round starts, is none of the expected scenes, so a
    // load that did nothing would fail.
    struct Case {
        const char* method;
        const char* expected;
    } cases[] = {
        {"LoadNextLevel", "MainMenu"}, {"MainMenu", "Boot"}, {"SelectPlayerScene", "PlayerSelection"}};
    for (const Case& c : cases) {
        open("LevelSelection");
        makeClickObject();
        makeQuietAds();
        GameObject& cover = make("Cover", false);
        cover.AddComponent<engine::Image>();
        auto& first = make("Menu").AddComponent<MainMenuManager>();
        auto& second = make("Menu2").AddComponent<game::MainMenuManagerScript>();
        second.loadingImage = engine::Ref<engine::Image>(cover.GetComponent<engine::Image>());
        step();
        // The second menu is tried only if the first does not report the call as made, so one name
        // never runs on both. A name neither accepts fails the assertion.
        bool called = first.CallMethod(c.method) || second.CallMethod(c.method);
        ASSERT_TRUE(called) << c.method;
        // Checked before the step, since the cover has to be up while the load is still pending.
        if (std::string(c.method) == "SelectPlayerScene") {
            EXPECT_TRUE(cover.activeSelf());
        }
        step();
        EXPECT_EQ(activeScene(), c.expected) << c.method;
    }
}

TEST_F(MainMenuTest, SecondMenuQuitPanelSwapsWithTheQuitButton) {
    open("MainMenu");
    auto& menu = make("Menu").AddComponent<game::MainMenuManagerScript>();
    // The panel starts hidden and the quit button shown; YesNoFunc must flip both and No must flip
    // both back.
    GameObject& panel = make("YesNo", false);
    GameObject& quit = make("Quit");
    menu.YesNoPanel = engine::Ref<GameObject>(&panel);
    menu.QuitButton = engine::Ref<GameObject>(&quit);
    menu.CallMethod("YesNoFunc");
    EXPECT_TRUE(panel.activeSelf());
    EXPECT_FALSE(quit.activeSelf());
    menu.CallMethod("No");
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_TRUE(quit.activeSelf());
    menu.CallMethod("QuitGame");
    EXPECT_TRUE(engine().quitRequested());
}

TEST_F(MainMenuTest, SubmarineMenuPlaysGoesBackAndQuits) {
    open("MainMenu");
    auto& menu = make("SubMenu").AddComponent<game::MainMenu>();
    menu.CallMethod("PlayGame");
    step();
    EXPECT_EQ(activeScene(), "Submarine");

    // A new menu is made after each load instead of reusing the one from the scene just left.
    auto& again = make("SubMenu").AddComponent<game::MainMenu>();
    again.CallMethod("BackToMain");
    step();
    EXPECT_EQ(activeScene(), "MainMenu");

    auto& last = make("SubMenu").AddComponent<game::MainMenu>();
    last.CallMethod("ExitGame");
    EXPECT_TRUE(engine().quitRequested());
}

}  // namespace
