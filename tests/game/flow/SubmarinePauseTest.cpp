/*
 * Checks that pausing the submarine dive stops and restarts everything that belongs to it
 * together: panel, HUD button, time scale, sound and key handling. The fixture opens the sea and
 * lets it run for half a second, so each test starts from a dive in motion. The tests then pause
 * by Escape or by the HUD button, and end the pause by Escape, by Resume or by leaving for a menu.
 * Time scale and the listener's pause are static state that a scene change alone need not restore,
 * which is why the leaving test reads both.
 */
#include <gtest/gtest.h>

#include <string>

#include "ShippedGameTest.h"
#include "game/submarine/SubmarineKeys.h"
#include "game/submarine/SubmarineThrottle.h"
#include "game/submarine/Weapons.h"
#include "platform/ads/AdSdk.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/KeyCode.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/UiTesting.h"

namespace {

using engine::KeyCode;

// The dive's pause as a player meets it: the HUD's button or Escape freezes the sea and the keys
// behind a panel, and the panel's buttons resume or leave with time running again.
class SubmarinePause : public flow_testing::ShippedGameTest {
  protected:
    void SetUp() override {
        open("Submarine");
        runFor(0.5);
    }
    engine::GameObject& sub() { return object("Submarine"); }
    game::Weapons& weapons() { return *sub().GetComponent<game::Weapons>(); }
    float throttle() { return object("Canvas/Throttle").GetComponent<game::SubmarineThrottle>()->value; }
    // Demands that all five signs of a pause agree, in both directions, so a half-finished pause
    // or resume fails whichever part was left behind.
    void expectPaused(bool paused) {
        EXPECT_EQ(shown("Canvas/PausePanel"), paused);
        EXPECT_EQ(shown("Canvas/Pause"), !paused);
        EXPECT_EQ(engine::Time::timeScale(), paused ? 0.0f : 1.0f);
        EXPECT_EQ(static_cast<bool>(engine::AudioListener::pause), paused);
        EXPECT_EQ(sub().GetComponent<game::SubmarineKeys>()->enabled(), !paused);
    }
};

TEST_F(SubmarinePause, StartsRunningWithThePanelHidden) {
    expectPaused(false);
    EXPECT_EQ(errors(), "");
}

TEST_F(SubmarinePause, EscapeFreezesTheDiveAndItsKeysUntilEscapeResumes) {
    input().setKey(KeyCode::Space, true);  // firing as the pause is taken
    step();
    ASSERT_TRUE(weapons().doFire);
    press(KeyCode::Escape, 0.1);
    expectPaused(true);
    EXPECT_FALSE(weapons().doFire) << "the gun must not go on firing behind the panel";

    // Taken once the pause already holds, so the comparisons below can be exact: with time at 0
    // nothing may drift, not even slightly.
    const engine::Vector3 at = sub().transform().position();
    const float lever = throttle();
    const game::WeaponType weapon = weapons().selectedWeapon;
    // Space is let go first so that the loop below presses it afresh during the pause, instead of
    // merely carrying on the old press.
    input().setKey(KeyCode::Space, false);
    step();
    // Every key the dive answers to, held through the pause.
    for (KeyCode k : {KeyCode::W, KeyCode::D, KeyCode::UpArrow, KeyCode::Space}) input().setKey(k, true);
    input().tapKey(KeyCode::Tab);
    runFor(1.0);
    EXPECT_EQ(sub().transform().position(), at);
    EXPECT_EQ(throttle(), lever);
    EXPECT_EQ(weapons().selectedWeapon, weapon);
    EXPECT_FALSE(weapons().doFire);
    // Released before resuming, so the throttle gain checked at the end comes from the new hold of
    // W and not from a key left down.
    for (KeyCode k : {KeyCode::W, KeyCode::D, KeyCode::UpArrow, KeyCode::Space}) input().setKey(k, false);
    step();

    press(KeyCode::Escape, 0.1);
    expectPaused(false);
    // The keys answer again.
    hold(KeyCode::W, 0.5);
    EXPECT_GT(throttle(), lever);
    EXPECT_EQ(errors(), "");
}

TEST_F(SubmarinePause, TheHudButtonPausesAndResumeGoesOn) {
    ASSERT_EQ(engine::UiTesting::click(engine(), "Canvas/Pause"), "");
    step();
    expectPaused(true);
    // The covered HUD does not take presses meanwhile.
    EXPECT_NE(engine::UiTesting::click(engine(), "Canvas/Switch"), "");
    // A click returns an empty text on success and a reason otherwise, so this expects success
    // where the line above expects a refusal.
    ASSERT_EQ(engine::UiTesting::click(engine(), "Canvas/PausePanel/Box/Resume"), "");
    step();
    expectPaused(false);
    EXPECT_EQ(errors(), "");
}

TEST_F(SubmarinePause, LeavingFromThePanelRunsTimeAndSoundAgainWithoutBankingTheDive) {
    struct Case {
        const char* button;
        const char* scene;
    };
    for (const Case& c : {Case{"Canvas/PausePanel/Box/Menu", "MainMenu"},
                          Case{"Canvas/PausePanel/Box/SubmarineMenu", "SubmarineMenu"}}) {
        SCOPED_TRACE(c.button);
        // The main menu's first-start panels stop time themselves; they were answered long ago.
        engine::PlayerPrefs::SetInt(engine::AdSdk::kPrivacyAcceptedKey, 1);
        engine::PlayerPrefs::SetInt("Once", 1);
        open("Submarine");
        runFor(0.2);
        // Written after the scene has opened, so nothing done while opening can alter them.
        // Banking the dive would make Points 4 + 3 = 7; the check below expects it to stay 4.
        engine::PlayerPrefs::SetInt("Points", 4);
        engine::PlayerPrefs::SetInt("GamePoints", 3);
        press(KeyCode::Escape, 0.1);
        ASSERT_TRUE(shown("Canvas/PausePanel"));
        ASSERT_EQ(engine::UiTesting::click(engine(), c.button), "");
        step();
        EXPECT_EQ(activeScene(), c.scene);
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_FALSE(static_cast<bool>(engine::AudioListener::pause));
        EXPECT_EQ(engine::PlayerPrefs::GetInt("Points"), 4) << "only a sunk hull banks the dive";
        EXPECT_EQ(errors(), "");
    }
}

}  // namespace
