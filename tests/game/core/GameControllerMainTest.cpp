/*
 * Plays a level's end to end outcome: the controller reads kill, car and health state each frame,
 * decides on a win or a loss, and shows the panel two seconds later. The tests write that state
 * through PlayerPrefs, static fields and the robot, then step to either side of a delay to pin
 * down its moment. The delays run on scaled time, so a pause or an open result panel holds them
 * back. The menu, restart and next buttons are called directly and checked by the scene they lead
 * to. Ad requests are counted by the log line they leave.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/ads/AdsManager.h"
#include "game/core/GameControllerMain.h"
#include "game/menus/LevelSelectionManager.h"
#include "game/shared/PrefKeys.h"
#include "platform/assets/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/character/ThirdPersonController.h"
#include "platform/content/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/physics/CharacterController.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "tests/support/BuildListTest.h"
#include "tests/support/GameGlobals.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;
using engine::SceneManager;
using engine::Time;
using game::GameControllerMain;
using game::LevelSelectionManager;
namespace keys = game::PrefKeys;

// With no ad cached, a request leaves exactly this line, so counting the line counts the requests.
const std::string kInterstitialAsked = "[Adlume] Interstitial ad has not been cached.";

// The level scene shell built in code inside the shared build list, whose index 4 is "Level".
class LevelOutcome : public testing_support::BuildListTest {
  protected:
    // Also called again inside a test, to start a case afresh.
    void SetUp() override {
        // The reset comes first, because the level number and the target set below are globals
        // too. The scene is opened before build(), so that the objects made there belong to it and
        // go when it is replaced.
        testing_support::ResetGameGlobals();
        LevelSelectionManager::levelnumber = 3;
        GameControllerMain::TotalEnemies = 3;
        folder.start();
        open("Level");
        game::AdsManager::EnsureInstance();
        build();
    }

    GameObject& panel(const std::string& name) {
        GameObject& g = GameObject::Create(name);
        // Panels start hidden, so one that shows later was shown by the controller.
        g.SetActive(false);
        return g;
    }

    void build() {
        GameObject& holder = GameObject::Create("GameController");
        // TargetText is left unset on purpose: Start is expected to find this Text on the
        // controller's own object.
        holder.AddComponent<engine::Text>();
        controller = &holder.AddComponent<GameControllerMain>();
        controller->LevelCompleteGUI = panel("Complete");
        controller->LevelLoseGUI = panel("Lost");
        controller->PauseGUI = panel("Pause");
        controller->ExitGUI = panel("Exit");
        controller->loadingImage = panel("LoadingImage");
        controller->LoadingText = panel("LoadingText");
        controller->Map = GameObject::Create("Map");
        for (int i = 0; i < 4; ++i)
            controller->transformbtn.push_back(panel("Transform" + std::to_string(i)));
        music = &GameObject::Create("Music").AddComponent<engine::AudioSource>();
        // The music does not start by itself, so hearing it play later proves that the controller
        // started it.
        music->playOnAwake = false;
        controller->BGMusic = music;
        controller->LevelCompleteClip = winClip.get();
        controller->levelFailCLip = loseClip.get();
        GameObject& robot = GameObject::Create("Robot");
        robot.AddComponent<engine::CharacterController>();
        // The local reference hides the member of the same name, hence the this-> here and below.
        this->robot = &robot.AddComponent<engine::ThirdPersonController>();
        controller->vthrdprsncontroller = this->robot;
    }

    bool shown(const engine::Ref<GameObject>& g) const { return g->activeSelf(); }
    int interstitials() { return lineCount(kInterstitialAsked); }
    const std::vector<std::string>& errors() const { return errorLines(); }

    // The fixture owns both clips and hands out plain pointers, which the tests compare to tell
    // which one is playing.
    std::unique_ptr<engine::AudioClip> winClip = std::make_unique<engine::AudioClip>("win");
    std::unique_ptr<engine::AudioClip> loseClip = std::make_unique<engine::AudioClip>("lose");
    GameControllerMain* controller = nullptr;
    engine::AudioSource* music = nullptr;
    engine::ThirdPersonController* robot = nullptr;
};

TEST_F(LevelOutcome, StartResetsTheLevelsCountersTimeAndAudio) {
    // All of this is what an earlier level may have left behind: counts, the game over flag,
    // stopped time and paused audio.
    PlayerPrefs::SetInt(keys::EnemiesCount, 7);
    PlayerPrefs::SetInt(keys::PlayersCarDestroys, 1);
    GameControllerMain::IsGameOver = true;
    Time::SetTimeScale(0);
    engine::AudioListener::pause = true;
    step();
    EXPECT_EQ(PlayerPrefs::GetInt(keys::EnemiesCount), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::PlayersCarDestroys), 0);
    EXPECT_FALSE(GameControllerMain::IsGameOver);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(engine::AudioListener::pause);
    EXPECT_EQ(controller->TargetText.get(), controller->GetComponent<engine::Text>());
    EXPECT_FALSE(controller->isGameColpleted);
    EXPECT_TRUE(errors().empty());
}

TEST_F(LevelOutcome, ReachingTheTargetShowsTheCompletePanelTwoSecondsLater) {
    step();
    // The count equals the target of 3. The win and the level unlock are recorded in this frame,
    // while the cash, the music and the stopped clock wait for the panel.
    PlayerPrefs::SetInt(keys::EnemiesCount, 3);
    step();
    EXPECT_TRUE(controller->isGameColpleted);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::LevelRequested), 1);
    // Stops just short of the two seconds, so that the single step after it is the one that brings
    // the panel.
    runFor(1.98);
    EXPECT_FALSE(shown(controller->LevelCompleteGUI));
    EXPECT_EQ(PlayerPrefs::GetInt(keys::PlayerCash), 0);
    step();
    EXPECT_TRUE(shown(controller->LevelCompleteGUI));
    EXPECT_EQ(PlayerPrefs::GetInt(keys::PlayerCash), 200);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(music->clip.get(), winClip.get());
    EXPECT_TRUE(music->loop);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(shown(controller->LevelLoseGUI));
    EXPECT_TRUE(errors().empty());
}

// The mended rule: a count that steps past the target still wins, and only once.
TEST_F(LevelOutcome, ACountPastTheTargetWinsOnceAndPaysOnce) {
    step();
    // One short of the target of 3, so the level must go on.
    PlayerPrefs::SetInt(keys::EnemiesCount, 2);
    step();
    EXPECT_FALSE(controller->isGameColpleted);
    PlayerPrefs::SetInt(keys::EnemiesCount, 4);  // two kills in one frame
    step();
    EXPECT_TRUE(controller->isGameColpleted);
    PlayerPrefs::SetInt(keys::EnemiesCount, 5);  // the destination volume entered again
    runFor(3);
    // The panel has stopped time, which would also hold back a second delayed win. Running the
    // clock again gives one the chance to show itself as cash above 200.
    Time::SetTimeScale(1);
    runFor(3);
    EXPECT_TRUE(shown(controller->LevelCompleteGUI));
    EXPECT_EQ(PlayerPrefs::GetInt(keys::PlayerCash), 200);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::LevelRequested), 1);
}

// With no target set (the level's layout never ran), a count of 0 would meet it on the first frame.
// Such a level is never won; it says so once, and can still be lost.
TEST_F(LevelOutcome, ALevelWithNoTargetIsNeverWonAndSaysSoOnce) {
    // Set before the first step, so the controller meets the missing target from its first frame
    // on.
    GameControllerMain::TotalEnemies = 0;
    LevelSelectionManager::levelnumber = 5;
    step();
    runFor(3);
    // Kills make no difference: 4 is past a target of 0, yet the level must not be won.
    PlayerPrefs::SetInt(keys::EnemiesCount, 4);
    runFor(3);
    EXPECT_FALSE(controller->isGameColpleted);
    EXPECT_FALSE(shown(controller->LevelCompleteGUI));
    EXPECT_EQ(PlayerPrefs::GetInt(keys::LevelRequested), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::PlayerCash), 0);
    ASSERT_EQ(errors().size(), 1u);
    EXPECT_NE(errors()[0].find("level 5 has no kill target"), std::string::npos) << errors()[0];
    PlayerPrefs::SetInt(keys::PlayersCarDestroys, 1);
    runFor(2.1);
    EXPECT_TRUE(shown(controller->LevelLoseGUI));
    EXPECT_EQ(errors().size(), 1u);
}

TEST_F(LevelOutcome, LevelRequestedGrowsByOneOnlyWhenBelowTheLevelNumber) {
    struct Case {
        int level, stored, expected;
    };
    // The stored value grows by one step and does not jump to the level played: level 5 with 2
    // stored gives 3. Level 4 with 5 stored and level 3 with 3 stored stay as they are, and level
    // 10 with 9 stored reaches 10.
    for (Case c : {Case{5, 2, 3}, Case{4, 5, 5}, Case{3, 3, 3}, Case{10, 9, 10}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", stored " + std::to_string(c.stored));
        SetUp();
        // This must follow SetUp(), which puts the level number back to 3. The target stays 3 for
        // each case, which is why 3 kills win them all.
        LevelSelectionManager::levelnumber = c.level;
        PlayerPrefs::SetInt(keys::LevelRequested, c.stored);
        PlayerPrefs::SetInt(keys::PlayerCash, 50);
        step();
        PlayerPrefs::SetInt(keys::EnemiesCount, 3);
        // Covers the frame that notices the win and the two seconds after it, so the 200 is paid
        // on top of the 50.
        runFor(2.02);
        EXPECT_EQ(PlayerPrefs::GetInt(keys::LevelRequested), c.expected);
        EXPECT_EQ(PlayerPrefs::GetInt(keys::PlayerCash), 250);
    }
}

TEST_F(LevelOutcome, ADestroyedCarOrNoHealthLosesTwoSecondsLater) {
    // The two causes arrive by different routes, a stored key for the car and a field on the robot
    // for health, but must end alike.
    for (bool byCar : {true, false}) {
        SCOPED_TRACE(byCar ? "car destroyed" : "health used up");
        SetUp();
        step();
        if (byCar)
            PlayerPrefs::SetInt(keys::PlayersCarDestroys, 1);
        else
            robot->currentHealth = 0;
        step();
        // The game over flag is raised at once; the panel, the music and the stopped clock come
        // with the delay.
        EXPECT_TRUE(GameControllerMain::IsGameOver);
        runFor(1.98);
        EXPECT_FALSE(shown(controller->LevelLoseGUI));
        step();
        EXPECT_TRUE(shown(controller->LevelLoseGUI));
        EXPECT_EQ(music->clip.get(), loseClip.get());
        EXPECT_TRUE(music->isPlaying());
        EXPECT_EQ(Time::timeScale(), 0.0f);
        EXPECT_FALSE(shown(controller->LevelCompleteGUI));
    }
}

TEST_F(LevelOutcome, LevelsOneAndTwoAreNotJudgedHere) {
    for (int level : {1, 2}) {
        SCOPED_TRACE("level " + std::to_string(level));
        SetUp();
        LevelSelectionManager::levelnumber = level;
        step();
        // A win and both kinds of loss are offered together, so a controller that judged these
        // levels at all would react.
        PlayerPrefs::SetInt(keys::PlayersCarDestroys, 1);
        PlayerPrefs::SetInt(keys::EnemiesCount, 3);
        robot->currentHealth = 0;
        runFor(3);
        EXPECT_FALSE(GameControllerMain::IsGameOver);
        EXPECT_FALSE(controller->isGameColpleted);
        EXPECT_FALSE(shown(controller->LevelLoseGUI));
        EXPECT_FALSE(shown(controller->LevelCompleteGUI));
        EXPECT_FALSE(shown(controller->transformbtn[0])) << "buttons are left alone below level 4";
        EXPECT_EQ(Time::timeScale(), 1.0f);
    }
}

TEST_F(LevelOutcome, FromLevelFourTheAimingFlagAloneDrivesTheTransformButtons) {
    LevelSelectionManager::levelnumber = 4;
    GameControllerMain::TotalEnemies = 5;
    step();
    for (const auto& button : controller->transformbtn) EXPECT_TRUE(shown(button));
    // Aiming is the one thing changed here, so the buttons' going is due to it.
    robot->AimOn();
    step();
    for (const auto& button : controller->transformbtn) EXPECT_FALSE(shown(button));
    robot->AimOff();
    // The buttons are set again in each frame, so hiding one from elsewhere lasts until the
    // controller's next update.
    controller->transformbtn[2]->SetActive(false);  // hidden by some other behaviour
    step();
    for (const auto& button : controller->transformbtn) EXPECT_TRUE(shown(button));
}

TEST_F(LevelOutcome, AWinAndALossWithinTwoSecondsShowBothPanels) {
    step();
    PlayerPrefs::SetInt(keys::EnemiesCount, 3);
    step();
    runFor(1);
    PlayerPrefs::SetInt(keys::PlayersCarDestroys, 1);
    // The win's panel comes 2 s after the win and stops time, with about 1 s of the loss's delay
    // still to run.
    runFor(1.02);
    EXPECT_TRUE(shown(controller->LevelCompleteGUI));
    Time::SetTimeScale(1);  // the loss's delay runs on scaled time
    // Slightly more than the second that was left, so the delayed loss comes through even though
    // the win is already on screen.
    runFor(1.1);
    EXPECT_TRUE(shown(controller->LevelLoseGUI));
    EXPECT_EQ(PlayerPrefs::GetInt(keys::PlayerCash), 200);
}

TEST_F(LevelOutcome, APauseDuringTheWinDelayHoldsThePanelBack) {
    step();
    PlayerPrefs::SetInt(keys::EnemiesCount, 3);
    step();
    // One of the two seconds has passed when the pause comes. The 5 s spent paused add nothing,
    // and after Resume 0.96 s makes 1.96, still short, while 0.06 more makes 2.02.
    runFor(1);
    controller->PauseMenu();
    EXPECT_TRUE(shown(controller->PauseGUI));
    EXPECT_TRUE(engine::AudioListener::pause);
    EXPECT_EQ(interstitials(), 0) << "pausing asks for no ad";
    runFor(5);
    EXPECT_FALSE(shown(controller->LevelCompleteGUI));
    controller->Resume();
    EXPECT_EQ(interstitials(), 1);
    EXPECT_FALSE(shown(controller->PauseGUI));
    EXPECT_FALSE(engine::AudioListener::pause);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    runFor(0.96);
    EXPECT_FALSE(shown(controller->LevelCompleteGUI));
    runFor(0.06);
    EXPECT_TRUE(shown(controller->LevelCompleteGUI));
}

TEST_F(LevelOutcome, MenuAsksForAnAdAndNoOrYesAnswersTheConfirmation) {
    step();
    // Time is stopped first, as it would be behind a pause or result panel, to show that Menu
    // leaves it so and that Yes starts it again.
    Time::SetTimeScale(0);
    controller->Menu();
    EXPECT_EQ(interstitials(), 1);
    EXPECT_TRUE(shown(controller->ExitGUI));
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the question leaves time alone";
    controller->No();
    EXPECT_FALSE(shown(controller->ExitGUI));

    controller->Yes();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(shown(controller->loadingImage));
    EXPECT_TRUE(shown(controller->LoadingText));
    runFor(1.98);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Level");
    // The controller pointer belongs to the level scene and must not be used once that scene is
    // gone. The reference is copied out beforehand because it can still be asked and reads empty
    // when its object no longer exists.
    engine::Ref<GameObject> map = controller->Map;
    step();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "MainMenu");
    EXPECT_TRUE(map.empty()) << "the level scene went";
    EXPECT_TRUE(errors().empty());
}

TEST_F(LevelOutcome, RestartReloadsTheLevelSceneTwoSecondsLater) {
    step();
    Time::SetTimeScale(0);
    // The name is Level before and after a restart, so the handle is what tells the reloaded scene
    // from the old one.
    const int handle = SceneManager::GetActiveScene().handle;
    controller->Restart();
    EXPECT_EQ(interstitials(), 1);
    // The load waits on scaled time, so Restart has to start the clock or the wait would not end.
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(shown(controller->Map));
    EXPECT_TRUE(shown(controller->loadingImage));
    runFor(1.98);
    EXPECT_EQ(SceneManager::GetActiveScene().handle, handle);
    step();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Level");
    EXPECT_NE(SceneManager::GetActiveScene().handle, handle);
}

TEST_F(LevelOutcome, NextLoadsTheGivenIndexOrTheMainMenuOnceAllTenAreWon) {
    struct Case {
        int requested;
        const char* scene;
        int levelAfter;
    };
    // Both cases ask for index 4, but with 10 stored the controller goes to the main menu instead.
    // The level number moves from 4 to 5 when another level follows and stays at 4 when none does.
    for (Case c : {Case{4, "Level", 5}, Case{10, "MainMenu", 4}}) {
        SCOPED_TRACE(c.scene);
        SetUp();
        LevelSelectionManager::levelnumber = 4;
        PlayerPrefs::SetInt(keys::LevelRequested, c.requested);
        step();
        Time::SetTimeScale(0);
        const int handle = SceneManager::GetActiveScene().handle;
        controller->Next(4);
        EXPECT_EQ(Time::timeScale(), 1.0f);
        EXPECT_EQ(interstitials(), 1);
        EXPECT_EQ(controller->NextLeveltoLoad, 4);
        EXPECT_TRUE(shown(controller->loadingImage));
        EXPECT_TRUE(shown(controller->LoadingText));
        // Next waits four seconds, twice as long as Restart or Yes, and the check again stops just
        // short of the end.
        runFor(3.98);
        EXPECT_EQ(SceneManager::GetActiveScene().handle, handle);
        step();
        EXPECT_EQ(SceneManager::GetActiveScene().name, c.scene);
        EXPECT_NE(SceneManager::GetActiveScene().handle, handle);
        EXPECT_EQ(LevelSelectionManager::levelnumber, c.levelAfter);
    }
}

TEST_F(LevelOutcome, NextIsCallableFromAButtonByNameWithItsIndex) {
    step();
    // Buttons reach the method by its name, so renaming Next or changing its argument would break
    // them. The pending WaitForNext shows that the call really ran and the load is waiting.
    EXPECT_TRUE(controller->CallMethod("Next", engine::MessageArg(4)));
    EXPECT_EQ(controller->NextLeveltoLoad, 4);
    EXPECT_TRUE(controller->IsInvoking("WaitForNext"));
}

TEST_F(LevelOutcome, AMissingMusicSourceStopsTheCompletePanelWithOneErrorLine) {
    // Emptied before the first step, so the controller never has a music source in this test.
    controller->BGMusic = nullptr;
    step();
    // The call is found and made, so it returns true even though the method stops on the empty
    // source. The panel, the cash and the time scale stay untouched because the music is needed
    // before any of them.
    EXPECT_TRUE(controller->CallMethod("LevelComplete"));
    EXPECT_FALSE(shown(controller->LevelCompleteGUI));
    EXPECT_EQ(PlayerPrefs::GetInt(keys::PlayerCash), 0);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(errors().size(), 1u);
    step();
    EXPECT_EQ(errors().size(), 1u) << "the next frame runs normally";
}

}  // namespace
