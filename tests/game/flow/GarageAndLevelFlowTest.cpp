/*
 * Plays through both garages and the level scene by clicks, checking what is shown, what is saved
 * and when scenes change. Money, owned robots, the kill counter and progress all pass through
 * PlayerPrefs, which the tests write to set up a situation and read to see its result. The level
 * number goes through a static instead and must be set before the level opens. Waits enclose the
 * delays from both sides. The level tests also watch the time scale, since panels stop time and
 * leaving them starts it again.
 */
#include <gtest/gtest.h>

#include "ShippedGameTest.h"

#include <string>

#include "game/ads/AdsManager.h"
#include "game/core/GameControllerMain.h"
#include "game/menus/LevelSelectionManager.h"
#include "platform/ads/AdSdk.h"
#include "platform/ads/AdSimulation.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTesting.h"

namespace {

using engine::PlayerPrefs;
using engine::UiTesting;
using game::GameControllerMain;
using game::LevelSelectionManager;

// The garages and the level scene of the shipped content, driven by clicks.
class GarageAndLevelFlow : public flow_testing::ShippedGameTest {
  protected:
    // Besides clicking, this lets one frame of 0.02 s pass, so panels and scene changes can be
    // checked on the next line. That frame counts towards any delay the click has started.
    void click(const std::string& path) {
        ASSERT_EQ(UiTesting::click(engine(), path), "") << path;
        engine().step(0.02);
    }
};

// ------------------------------------------------------------------ main garage

TEST_F(GarageAndLevelFlow, TurntableAlternatesRobotAndCarModels) {
    open("PlayerSelection");
    EXPECT_TRUE(shown("Turntable/Robot1"));
    EXPECT_FALSE(shown("Turntable/Car1"));
    runFor(2.0);  // sound after 1 s, the change 1 s later
    EXPECT_FALSE(shown("Turntable/Robot1"));
    EXPECT_TRUE(shown("Turntable/Car1"));
    click("Canvas/Next");  // the car of the next robot takes over
    EXPECT_TRUE(shown("Turntable/Car2"));
    EXPECT_FALSE(shown("Turntable/Car1"));
    // The turntable goes on changing after Next: robot 2 is first seen as a car, and two seconds
    // later as a robot.
    runFor(2.0);
    EXPECT_TRUE(shown("Turntable/Robot2"));
    EXPECT_FALSE(shown("Turntable/Car2"));
    EXPECT_EQ(errors(), "");
}

TEST_F(GarageAndLevelFlow, BuyingARobotWithExactlyEnoughCash) {
    // Cash and price are both 500, the edge of what is affordable: the purchase must go through
    // and leave 0. The next test takes 499, one short, and must be refused.
    PlayerPrefs::SetInt("PlayerCash", 500);
    open("PlayerSelection");
    EXPECT_EQ(textOf("Canvas/CashBar/Cash"), "500$");
    click("Canvas/Next");
    EXPECT_EQ(textOf("Canvas/PriceBar/Price"), "500$");
    EXPECT_TRUE(shown("Canvas/Buy"));
    EXPECT_FALSE(shown("Canvas/Select"));
    click("Canvas/Buy");
    EXPECT_TRUE(shown("Canvas/PurchasePanel"));
    click("Canvas/PurchasePanel/Box/Yes");
    EXPECT_FALSE(shown("Canvas/PurchasePanel"));
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerCash"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("Player2Active"), 1);
    // The purchase is already saved; one more frame is given for the buttons and the cash label to
    // follow the saved values.
    engine().step(0.02);
    EXPECT_TRUE(shown("Canvas/Select"));
    EXPECT_FALSE(shown("Canvas/Buy"));
    EXPECT_EQ(textOf("Canvas/CashBar/Cash"), "0$");
    EXPECT_EQ(errors(), "");
}

TEST_F(GarageAndLevelFlow, ShortCashOpensTheNotEnoughPanelAndSpendsNothing) {
    PlayerPrefs::SetInt("PlayerCash", 499);
    open("PlayerSelection");
    click("Canvas/Next");
    click("Canvas/Buy");
    EXPECT_TRUE(shown("Canvas/NoCashPanel"));
    EXPECT_FALSE(shown("Canvas/PurchasePanel"));
    click("Canvas/NoCashPanel/Box/Ok");
    EXPECT_FALSE(shown("Canvas/NoCashPanel"));
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerCash"), 499);
    // A key that was never written reads as 0, so this shows that the refused purchase did not
    // unlock the robot.
    EXPECT_EQ(PlayerPrefs::GetInt("Player2Active"), 0);
}

TEST_F(GarageAndLevelFlow, SelectAndBackShowTheCoverThenLeaveAfterFiveSeconds) {
    open("PlayerSelection");
    click("Canvas/Select");
    EXPECT_TRUE(shown("Canvas/LoadingImage"));
    EXPECT_TRUE(shown("Canvas/LoadingText"));
    EXPECT_FALSE(shown("Turntable/Robot1"));
    // Robots are counted from 0, so the first one is saved as 0. The default of -1 tells that
    // apart from nothing having been saved.
    EXPECT_EQ(PlayerPrefs::GetInt("SelectedPlayer", -1), 0);
    // With the click's own frame this is 4.92 s, and 0.2 s more makes 5.12 s, on either side of
    // the five-second wait.
    runFor(4.9);
    EXPECT_EQ(activeScene(), "PlayerSelection");
    runFor(0.2);
    EXPECT_EQ(activeScene(), "LevelSelection");

    open("PlayerSelection");
    click("Canvas/Back");
    runFor(5.1);
    EXPECT_EQ(activeScene(), "MainMenu");
    EXPECT_EQ(errors(), "");
}

// ------------------------------------------------------------------ second garage

TEST_F(GarageAndLevelFlow, SecondGarageNextAndBackStepThroughTheBuildList) {
    LevelSelectionManager::levelnumber = 1;  // a level was chosen before the garage
    open("CharacterSelection");
    // Back leads to the scene before this one in the build list and Next, further down, to the one
    // after it, so both depend on the order of that list.
    click("Canvas/Back");
    EXPECT_EQ(activeScene(), "PlayerSelection");

    open("CharacterSelection");
    click("Canvas/Right");
    EXPECT_TRUE(shown("Canvas/Lock"));
    // Right has moved on to a locked character. Left returns to the first one, which is why Next
    // can go on and 0 is saved as the choice.
    click("Canvas/Left");
    click("Canvas/Next");
    EXPECT_EQ(activeScene(), "Level");
    EXPECT_EQ(PlayerPrefs::GetInt("player", -1), 0);
    EXPECT_EQ(errors(), "");
}

TEST_F(GarageAndLevelFlow, RewardedAdInTheSecondGaragePaysOnceAfterTheOffer) {
    engine::AdSimulation simulation;
    // Starting up and loading take no time here, so an ad is ready almost at once; the rewarded
    // one then plays for two seconds.
    simulation.initSeconds = 0;
    simulation.loadSeconds = 0;
    simulation.rewardedSeconds = 2;
    engine().system<engine::AdSdk>().configure(simulation);
    open("CharacterSelection");
    // The privacy question has to be answered before the ad service gets ready, so this comes
    // ahead of the short run that lets the first loads finish.
    engine().system<engine::AdSdk>().acceptPrivacyDialog();
    runFor(0.1);  // initialised, first loads answered

    click("Canvas/Right");
    click("Canvas/Buy");  // 0 cash: the offer instead of a purchase
    EXPECT_TRUE(shown("Canvas/AdOffer"));
    click("Canvas/AdOffer/Watch");
    runFor(2.5);  // watched to its end
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerCash"), 1000);
    // The reward of 1000 has been paid by now. Three more seconds would show a second payment if
    // the finished ad were counted again in a later frame.
    runFor(3.0);
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerCash"), 1000);
    EXPECT_EQ(textOf("Canvas/CashBar/Cash"), "1000");

    click("Canvas/FreeCash");
    EXPECT_TRUE(shown("Canvas/AdOffer2"));
    EXPECT_EQ(errors(), "");
}

// ------------------------------------------------------------------ level scene

class LevelFlow : public GarageAndLevelFlow {
  protected:
    // The level's layout sets its kill target: 3 for level 3.
    void startLevel(int level) {
        // The layout and its kill target follow from this number, so it has to be set before the
        // scene opens.
        LevelSelectionManager::levelnumber = level;
        open("Level");
    }
    static float timeScale() { return engine::Time::timeScale(); }
};

TEST_F(LevelFlow, WinningLevelThreeThroughTheCounterThenNext) {
    PlayerPrefs::SetInt("PlayerCash", 50);
    // Two levels are completed beforehand, so winning the third is what raises the number to 3.
    PlayerPrefs::SetInt("LevelRequested", 2);
    startLevel(3);
    runFor(1.0);
    EXPECT_FALSE(shown("LevelPanels/CompletePanel"));
    PlayerPrefs::SetInt("EnemiesCount", 4);  // two kills in one frame step past the target
    // One frame is enough to notice the win and save the progress, even though the panel is still
    // two seconds away. A target of 3 with 4 kills also shows that the win is not tied to an exact
    // match.
    engine().step(0.02);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelRequested"), 3);
    runFor(1.9);
    EXPECT_FALSE(shown("LevelPanels/CompletePanel"));
    runFor(0.2);
    EXPECT_TRUE(shown("LevelPanels/CompletePanel"));
    // The 50 from the start plus a reward of 200.
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerCash"), 250);
    EXPECT_EQ(timeScale(), 0.0f);
    runFor(3.0);  // paid once only
    EXPECT_EQ(PlayerPrefs::GetInt("PlayerCash"), 250);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelRequested"), 3);

    // Earlier moments in the level may have asked for ads too, so the test compares with the count
    // just before the click and expects exactly one more.
    const int before = lineCount(kInterstitialLine);
    click("LevelPanels/CompletePanel/Box/Next");
    EXPECT_EQ(lineCount(kInterstitialLine), before + 1);
    EXPECT_TRUE(shown("LevelPanels/LoadingImage"));
    // Time must run again once the panel is left; the stopped scale would otherwise carry over
    // into the next scene.
    EXPECT_EQ(timeScale(), 1.0f);
    runFor(4.1);
    EXPECT_EQ(activeScene(), "Objective");
    EXPECT_EQ(LevelSelectionManager::levelnumber, 4);
}

TEST_F(LevelFlow, LeavingThePlayingAreaLosesTheLevel) {
    startLevel(3);
    engine::GameObject* robot = UiTesting::find(engine(), "Robot");
    ASSERT_NE(robot, nullptr);
    // Sets the robot down far out on the lot's z axis instead of walking it there; the level must
    // notice from the position alone.
    robot->transform().SetPosition({0.0f, 1.0f, 295.0f});
    runFor(0.1);
    EXPECT_TRUE(shown("LevelPanels/LosePanel"));
    EXPECT_EQ(timeScale(), 0.0f);
    click("LevelPanels/LosePanel/Box/Restart");
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(shown("Map"));
    runFor(2.1);
    EXPECT_EQ(activeScene(), "Level");
    EXPECT_FALSE(shown("LevelPanels/LosePanel"));
}

TEST_F(LevelFlow, PauseDuringTheWinDelayHoldsThePanelBack) {
    startLevel(3);
    PlayerPrefs::SetInt("EnemiesCount", 3);
    // This frame sees the third kill and starts the two-second delay, so the pause that follows
    // falls inside it.
    engine().step(0.02);
    click("Canvas/Pause");
    EXPECT_TRUE(shown("LevelPanels/PausePanel"));
    EXPECT_EQ(timeScale(), 0.0f);
    // Five seconds would be more than enough for the delay, but with time stopped it makes no
    // progress and the panel stays away. After Resume, 2.1 s cover what is left of it.
    runFor(5.0);
    EXPECT_FALSE(shown("LevelPanels/CompletePanel"));

    const int before = lineCount(kInterstitialLine);
    click("LevelPanels/PausePanel/Box/Resume");
    EXPECT_EQ(lineCount(kInterstitialLine), before + 1);
    EXPECT_FALSE(shown("LevelPanels/PausePanel"));
    runFor(2.1);
    EXPECT_TRUE(shown("LevelPanels/CompletePanel"));
}

TEST_F(LevelFlow, MenuAsksFirstThenNoStaysAndYesLeaves) {
    startLevel(4);
    EXPECT_TRUE(shown("Canvas/Transform/SlotToCar/ToCar"));
    click("Canvas/Pause");
    const int before = lineCount(kInterstitialLine);
    click("LevelPanels/PausePanel/Box/Menu");
    EXPECT_EQ(lineCount(kInterstitialLine), before + 1);
    EXPECT_TRUE(shown("LevelPanels/ExitPanel"));
    click("LevelPanels/ExitPanel/Box/No");
    EXPECT_FALSE(shown("LevelPanels/ExitPanel"));
    EXPECT_TRUE(shown("LevelPanels/PausePanel"));

    // No has led back to the pause panel, so the way out starts from its Menu button once more.
    click("LevelPanels/PausePanel/Box/Menu");
    click("LevelPanels/ExitPanel/Box/Yes");
    EXPECT_TRUE(shown("LevelPanels/LoadingImage"));
    EXPECT_EQ(timeScale(), 1.0f);
    runFor(3.0);
    EXPECT_EQ(activeScene(), "MainMenu");
    EXPECT_EQ(errors(), "");
}

}  // namespace
