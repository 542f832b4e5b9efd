/*
 * Walks through the front-end scenes by clicking interface paths, letting frames pass and then
 * checking the active scene, the visible panels, the texts and the saved values. State crosses
 * from scene to scene in two ways: through PlayerPrefs and through the static
 * LevelSelectionManager::levelnumber. Both must be set before open(), since the tests expect a
 * screen to reflect them once it is up. Timed changes are mostly checked just before and just
 * after they fall due. Many tests end by expecting no logged errors, so a screen that works but
 * complains still fails.
 */
#include <gtest/gtest.h>

#include "ShippedGameTest.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/core/GameControllerMain.h"
#include "game/menus/LevelSelectionManager.h"
#include "game/menus/MainMenuManagerScript.h"
#include "platform/ads/AdSdk.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTesting.h"

namespace {

using engine::UiTesting;
using game::LevelSelectionManager;

// The shipped screens, driven by clicks as a player would.
class FrontEndFlow : public flow_testing::ShippedGameTest {
  protected:
    // UiTesting::click answers with an empty string when the click landed, and otherwise with a
    // text that the failure message shows beside the path. The assertion leaves this helper but
    // not the calling test, so later lines still run after a failed click. No frame is stepped
    // here: a test that expects a scene change must step the engine itself.
    void click(const std::string& path) { ASSERT_EQ(UiTesting::click(engine(), path), "") << path; }
    int clicks() { return testing_support::clickCount(engine()); }
};

TEST_F(FrontEndFlow, SplashMovesOnAfterThreeSecondsOrATap) {
    engine::PlayerPrefs::SetInt(engine::AdSdk::kPrivacyAcceptedKey, 1);  // answered on an earlier start
    open("Splash");
    // 2.9 s and then 0.2 s more make 3.1 s, so the two checks enclose the three-second mark from
    // both sides.
    runFor(2.9);
    EXPECT_EQ(activeScene(), "Splash");
    runFor(0.2);
    EXPECT_EQ(activeScene(), "MainMenu");

    // Opening the intro a second time starts its timer afresh; this time the tap, followed by a
    // single frame, has to be enough to reach the menu.
    open("Splash");
    click("Canvas/TapArea");
    engine().step(0.02);
    EXPECT_EQ(activeScene(), "MainMenu");
    runFor(3.5);  // the pending timed call of the tapped intro does not load again
    EXPECT_EQ(activeScene(), "MainMenu");
    EXPECT_EQ(errors(), "");
}

// On the first start the ad service asks its privacy question over the intro: the intro waits for
// the answer, so the menu's own consent panel never comes up under the question.
TEST_F(FrontEndFlow, OnTheFirstStartTheSplashWaitsForThePrivacyAnswer) {
    open("Splash");
    auto& sdk = engine().system<engine::AdSdk>();
    // Nothing has stored the privacy key in this test, so the question must be open. Without this
    // check the waiting below could pass for a different reason.
    ASSERT_TRUE(sdk.privacyDialogPending());
    for (int frame = 0; frame < 200; ++frame) step();  // four seconds of frames, the timer's due
    // By now the timer has run out and a tap has arrived as well, so both ways out of the intro
    // are tried while the question is still unanswered.
    click("Canvas/TapArea");
    step();
    EXPECT_EQ(activeScene(), "Splash") << "waits for the answer";
    sdk.acceptPrivacyDialog();
    // Two frames are allowed between the answer and the menu; the three seconds do not start
    // again.
    step();
    step();
    EXPECT_EQ(activeScene(), "MainMenu") << "and goes on at once";
    EXPECT_EQ(errors(), "");
}

TEST_F(FrontEndFlow, FirstStartShowsConsentWithTimeStoppedUntilAccepted) {
    open("MainMenu");
    EXPECT_TRUE(shown("Canvas/ConsentPanel"));
    // The scale is compared exactly, because the menu sets it to a plain 0 or 1 and does not ease
    // towards it.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    click("Canvas/ConsentPanel/Box/Accept");
    EXPECT_FALSE(shown("Canvas/ConsentPanel"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // Accepting is remembered under this key. The default of 0 makes a missing key read as not yet
    // accepted, which is the state of a first start.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Once", 0), 1);

    // The saved values outlive the scene, so opening the menu again stands for the next start of
    // the game.
    open("MainMenu");
    EXPECT_FALSE(shown("Canvas/ConsentPanel"));
    EXPECT_EQ(errors(), "");
}

TEST_F(FrontEndFlow, NotNowHidesConsentUntilTheNextStart) {
    open("MainMenu");
    // This differs from accepting in what is stored: the panel closes and time runs again, but
    // "Once" stays 0, and so the panel returns with the next opening.
    click("Canvas/ConsentPanel/Box/NotNow");
    EXPECT_FALSE(shown("Canvas/ConsentPanel"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Once", 0), 0);
    open("MainMenu");
    EXPECT_TRUE(shown("Canvas/ConsentPanel"));
}

TEST_F(FrontEndFlow, ConsentPanelCoversTheMenuButtons) {
    open("MainMenu");
    engine::Vector2 centre;
    // An empty answer means that a click at the button's centre would reach it, so any text here
    // means that it is blocked. The centre itself is not used.
    EXPECT_NE(UiTesting::reachableCentre(engine(), "Canvas/Play", centre), "");
}

TEST_F(FrontEndFlow, ExitAsksForAnInterstitialAndConfirms) {
    // Marks the consent as given; otherwise its panel would lie over the menu and the click on
    // Exit could not land.
    engine::PlayerPrefs::SetInt("Once", 1);
    open("MainMenu");
    click("Canvas/Exit");
    EXPECT_EQ(lineCount(kInterstitialLine), 1);
    EXPECT_TRUE(shown("Canvas/ExitPanel"));
    click("Canvas/ExitPanel/Box/No");
    EXPECT_FALSE(shown("Canvas/ExitPanel"));
    EXPECT_FALSE(engine().quitRequested());
    // No has closed the question, so Exit has to be pressed again before Yes can be reached.
    // Quitting is a request the engine records, which lets the test go on and read it.
    click("Canvas/Exit");
    click("Canvas/ExitPanel/Box/Yes");
    EXPECT_TRUE(engine().quitRequested());
}

// Escape is the back key: it opens the menu's exit question and answers it no, and leaves the
// level selection for the main menu.
TEST_F(FrontEndFlow, EscapeGoesBackAndClosesTheOpenDialog) {
    engine::PlayerPrefs::SetInt("Once", 1);
    open("MainMenu");
    auto& input = engine().system<engine::InputSystem>();
    input.tapKey(engine::KeyCode::Escape);
    // The key tap takes effect in the next frame, so each tap needs its own step before the panel
    // is checked.
    step();
    EXPECT_TRUE(shown("Canvas/ExitPanel"));
    input.tapKey(engine::KeyCode::Escape);
    step();
    EXPECT_FALSE(shown("Canvas/ExitPanel"));
    EXPECT_FALSE(engine().quitRequested());

    open("LevelSelection");
    input.tapKey(engine::KeyCode::Escape);
    // Leaving the level selection takes time: its Back button is given 2.1 s in another test, so 3
    // s leaves some room.
    runFor(3.0);
    EXPECT_EQ(activeScene(), "MainMenu");
}

TEST_F(FrontEndFlow, LockCoversFollowLevelRequestedAndBlockLockedLevels) {
    // The saved number is the highest level completed, and the one after it is open too: with 2,
    // levels 1 to 3 have no cover and 4 to 10 do.
    engine::PlayerPrefs::SetInt("LevelRequested", 2);
    open("LevelSelection");
    EXPECT_FALSE(shown("Canvas/Levels/Lock2"));
    EXPECT_FALSE(shown("Canvas/Levels/Lock3"));
    for (int n = 4; n <= 10; ++n) EXPECT_TRUE(shown("Canvas/Levels/Lock" + std::to_string(n))) << n;
    engine::Vector2 centre;
    EXPECT_EQ(UiTesting::reachableCentre(engine(), "Canvas/Levels/Level3", centre), "");
    // The cover lies over the button and takes the click, so a locked level is closed off by what
    // is on top of it, and the button cannot be reached.
    EXPECT_NE(UiTesting::reachableCentre(engine(), "Canvas/Levels/Level4", centre), "");
}

// A tap on a locked level says no: the lock sounds and its cover shakes, then settles where it was;
// nothing starts.
TEST_F(FrontEndFlow, ATapOnALockedLevelSoundsTheLockAndShakesItsCover) {
    open("LevelSelection");
    engine::GameObject& lock = *UiTesting::find(engine(), "Canvas/Levels/Lock4");
    auto& rect = *lock.GetComponent<engine::RectTransform>();
    // The resting place is copied, while rect stays a live reference to the moving cover; the
    // comparisons below need both.
    const engine::Vector2 rest = rect.anchoredPosition;
    click("Canvas/Levels/Lock4");
    EXPECT_TRUE(lock.GetComponent<engine::AudioSource>()->isPlaying());
    float widest = 0.0f;
    // Samples ten frames, 0.2 s, and keeps the largest distance. A shake swings through its
    // resting place, so a single sample could happen to read nearly zero.
    for (int frame = 0; frame < 10; ++frame) {
        engine().step(0.02);
        widest = std::max(widest, std::abs(rect.anchoredPosition.x - rest.x));
    }
    EXPECT_GT(widest, 3.0f) << "it shakes";
    runFor(0.5);
    // Exact equality is wanted: 0.7 s after the tap the cover must be back on its starting
    // position, with no small offset left to add up over repeated taps.
    EXPECT_EQ(rect.anchoredPosition, rest) << "and settles where it was";
    EXPECT_EQ(activeScene(), "LevelSelection");
    EXPECT_EQ(clicks(), 0) << "no level button was reached";
    EXPECT_EQ(errors(), "");
}

TEST_F(FrontEndFlow, ANewPlayerCanOnlyStartLevelOne) {
    // With nothing saved the number of completed levels reads as 0, so level 1 is the last open
    // one and level 2 is already blocked.
    open("LevelSelection");
    engine::Vector2 centre;
    EXPECT_EQ(UiTesting::reachableCentre(engine(), "Canvas/Levels/Level1", centre), "");
    EXPECT_NE(UiTesting::reachableCentre(engine(), "Canvas/Levels/Level2", centre), "");
}

TEST_F(FrontEndFlow, ALevelButtonLeadsToItsObjectiveAndBackAgain) {
    engine::PlayerPrefs::SetInt("LevelRequested", 2);
    open("LevelSelection");
    click("Canvas/Levels/Level3");
    // The choice is stored at the click, two seconds before the scene changes, and the objective
    // screen then shows the text for this number.
    EXPECT_EQ(LevelSelectionManager::levelnumber, 3);
    EXPECT_EQ(lineCount(kInterstitialLine), 1);
    EXPECT_TRUE(shown("Canvas/Loading"));
    // 1.9 s and 0.2 s enclose the two-second wait behind the loading cover. The scene check after
    // them is an assertion, because the texts and buttons used next exist in the new scene.
    runFor(1.9);
    EXPECT_EQ(activeScene(), "LevelSelection");
    runFor(0.2);
    ASSERT_EQ(activeScene(), "Objective");
    EXPECT_NE(textOf("Canvas/Mission/Box/ObjectiveText").find("Destroy 3 enemy robots"), std::string::npos);

    click("Canvas/Mission/Box/Back");
    engine().step(0.02);
    EXPECT_EQ(activeScene(), "LevelSelection");
    EXPECT_EQ(errors(), "");
}

TEST_F(FrontEndFlow, LevelSelectionBackReturnsToTheMainMenu) {
    open("LevelSelection");
    click("Canvas/Back");
    EXPECT_EQ(lineCount(kInterstitialLine), 1);
    runFor(2.1);
    EXPECT_EQ(activeScene(), "MainMenu");
}

// Levels 1 to 3 tell their scripted missions; 4 to 10 are fights with the level's kill target, 9 a rescue.
TEST_F(FrontEndFlow, EachLevelShowsItsOwnObjective) {
    const struct {
        int level;
        const char* words;
    } cases[] = {{1, "destroy 5 targets"}, {2, "destroy 7 planes"},  {3, "Destroy 3 enemy robots"},
                 {4, "destroy 5 enemies"}, {5, "destroy 6 enemies"}, {6, "destroy 8 enemies"},
                 {7, "destroy 6 enemies"}, {8, "destroy 6 enemies"}, {9, "reach the beacon"},
                 {10, "destroy 6 enemies"}};
    for (const auto& c : cases) {
        // The number has to be in place before the scene opens, and each case opens the scene anew
        // so that its text is filled in again.
        LevelSelectionManager::levelnumber = c.level;
        open("Objective");
        EXPECT_NE(textOf("Canvas/Mission/Box/ObjectiveText").find(c.words), std::string::npos)
            << "level " << c.level << ": " << textOf("Canvas/Mission/Box/ObjectiveText");
    }
}

TEST_F(FrontEndFlow, SubmarineMenuAndGameOverLeadBackToTheMainMenu) {
    open("SubmarineMenu");
    click("Canvas/Back");
    engine().step(0.02);
    EXPECT_EQ(activeScene(), "MainMenu");

    // The points are saved before the scene opens, since its label is expected to show them
    // straight away.
    engine::PlayerPrefs::SetInt("Points", 7);
    open("GameOver");
    EXPECT_EQ(textOf("Canvas/Points"), "Points : 7");
    click("Canvas/MainMenu");
    engine().step(0.02);
    EXPECT_EQ(activeScene(), "MainMenu");
    EXPECT_EQ(errors(), "");
}

TEST_F(FrontEndFlow, OkShowsTheLoadingBarWhichLetsTheLevelInAfter125Frames) {
    // Chooses a fight level directly, as the level selection would have done, so that the loading
    // bar has a level to lead to.
    LevelSelectionManager::levelnumber = 4;
    // The level's kill target, as its layout sets it; a level without one reports it cannot be won.
    game::GameControllerMain::TotalEnemies = 5;
    open("Objective");
    EXPECT_FALSE(shown("Canvas/LoadingBar"));
    click("Canvas/Mission/Box/OK");
    ASSERT_TRUE(shown("Canvas/LoadingBar"));
    engine::GameObject* fill = UiTesting::find(engine(), "Canvas/LoadingBar/Track/Fill");
    ASSERT_NE(fill, nullptr);
    // 100 of 125 frames should fill the bar to about 0.8 if it grows evenly, so above 0.7 is
    // expected and the scene must not have changed. The next 40 frames bring the total to 140,
    // past the end.
    for (int frame = 0; frame < 100; ++frame) engine().step(1.0 / 60.0);
    EXPECT_GT(fill->GetComponent<engine::Image>()->fillAmount(), 0.7f);
    EXPECT_EQ(activeScene(), "Objective");
    for (int frame = 0; frame < 40; ++frame) engine().step(1.0 / 60.0);
    EXPECT_EQ(activeScene(), "Level");
    EXPECT_EQ(errors(), "");
}

TEST_F(FrontEndFlow, PlayOpensTheGarageWithAClick) {
    engine::PlayerPrefs::SetInt("Once", 1);
    open("MainMenu");
    click("Canvas/Play");
    EXPECT_EQ(clicks(), 1);
    engine().step(0.02);
    EXPECT_EQ(activeScene(), "PlayerSelection");
    EXPECT_EQ(errors(), "");
}

// The menu's GARAGE button goes straight to the garage behind a loading cover; from there MORE
// ROBOTS opens the second garage (next in the build order), whose BACK returns to the first.
TEST_F(FrontEndFlow, BothGaragesAreReachedFromTheMenus) {
    engine::PlayerPrefs::SetInt("Once", 1);
    open("MainMenu");
    EXPECT_FALSE(shown("Canvas/GarageCover"));
    auto* menu = UiTesting::find(engine(), "MenuScript")->GetComponent<game::MainMenuManagerScript>();
    ASSERT_NE(menu, nullptr);
    // The reference is checked before it is followed, and then compared by address, to show that
    // the script controls this very cover and not another object.
    ASSERT_TRUE(menu->loadingImage);
    EXPECT_EQ(&menu->loadingImage->gameObject(), UiTesting::find(engine(), "Canvas/GarageCover"));
    click("Canvas/Garage");
    engine().step(0.02);
    EXPECT_EQ(activeScene(), "PlayerSelection");
    click("Canvas/MoreRobots");
    engine().step(0.02);
    EXPECT_EQ(activeScene(), "CharacterSelection");
    // The index is the scene's place in the build list, which the garage's step to the next scene
    // depends on; moving scenes in that list would break the way here.
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 3);
    click("Canvas/Back");
    engine().step(0.02);
    EXPECT_EQ(activeScene(), "PlayerSelection");
    EXPECT_EQ(errors(), "");
}

// A returning player from the intro to the level scene through level selection and the objective.
TEST_F(FrontEndFlow, FromTheIntroToTheLevelScene) {
    engine::PlayerPrefs::SetInt("Once", 1);
    // Four completed levels open the fifth, which is the one clicked below.
    engine::PlayerPrefs::SetInt("LevelRequested", 4);
    engine::PlayerPrefs::SetInt(engine::AdSdk::kPrivacyAcceptedKey, 1);
    open("Splash");
    runFor(3.1);
    ASSERT_EQ(activeScene(), "MainMenu");
    open("LevelSelection");  // the garage between them is tested with its own screens
    click("Canvas/Levels/Level5");
    runFor(2.1);
    ASSERT_EQ(activeScene(), "Objective");
    EXPECT_NE(textOf("Canvas/Mission/Box/ObjectiveText").find("destroy 6 enemies"), std::string::npos);
    click("Canvas/Mission/Box/OK");
    // Waits up to 140 frames but stops as soon as the scene changes, so the level is not played on
    // for the remaining frames. The limit keeps a stuck loading bar from hanging the test.
    for (int frame = 0; frame < 140 && activeScene() == "Objective"; ++frame) engine().step(1.0 / 60.0);
    EXPECT_EQ(activeScene(), "Level");
    EXPECT_EQ(LevelSelectionManager::levelnumber, 5);
    EXPECT_EQ(errors(), "");
}

}  // namespace
