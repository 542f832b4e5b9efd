/*
 * Opens the settings page from the main menu and from the pause menu, presses its buttons and
 * follows each value to the label, the stored setting, the saved preference and the system that
 * uses it. The page is shared by a running menu and a stopped level, so one test checks that it
 * works with time at 0 and returns to the pause underneath. Another sets the volumes before a
 * level opens and checks the voices that result. The last test needs no scene and checks the
 * page's stepping and text functions directly.
 */
#include <gtest/gtest.h>

#include "ShippedGameTest.h"

#include <string>

#include "game/menus/SettingsPanel.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/settings/PlayerSettings.h"

namespace {

using engine::AudioGroup;
using engine::PlayerPrefs;
using engine::UiTesting;
using game::SettingsPanel;
using Setting = engine::PlayerSettings::Setting;

// The settings page as the player reaches it from the main menu and from the pause menu.
class SettingsFlow : public flow_testing::ShippedGameTest {
  protected:
    // Lets one frame pass after the click, so that the page has reacted by the next line.
    void click(const std::string& path) {
        ASSERT_EQ(UiTesting::click(engine(), path), "") << path;
        engine().step(0.02);
    }
    engine::PlayerSettings& settings() { return engine().system<engine::PlayerSettings>(); }
    engine::AudioSystem& audio() { return engine().system<engine::AudioSystem>(); }
    // Counts the click sounds among everything played so far; each match adds 1. The number keeps
    // growing during a test, so callers take it before an action and compare afterwards.
    int clicks() const {
        int count = 0;
        for (const auto& r : engine_->system<engine::AudioSystem>().played()) count += r.clip == "Click";
        return count;
    }
    // Past the first start's consent panel, which covers the menu.
    void openMainMenu() {
        PlayerPrefs::SetInt("Once", 1);
        open("MainMenu");
    }
};

TEST_F(SettingsFlow, TheMainMenusTopRightButtonOpensThePageWhoseButtonsChangeSaveAndApplyEachValue) {
    openMainMenu();
    engine::Vector2 at;
    ASSERT_EQ(UiTesting::reachableCentre(engine(), "Canvas/Settings", at), "");
    // The call above also filled in the button's centre on the screen. Height is measured from the
    // bottom, so the top quarter is where y is above 0.75 of it.
    EXPECT_GT(at.x, engine::Screen::width() * 0.75f) << "at the right";
    EXPECT_GT(at.y, engine::Screen::height() * 0.75f) << "at the top";
    EXPECT_FALSE(shown("Canvas/SettingsPanel"));

    click("Canvas/Settings");
    ASSERT_TRUE(shown("Canvas/SettingsPanel"));
    EXPECT_EQ(textOf("Canvas/SettingsPanel/Box/Music/Value"), "100%");
    EXPECT_EQ(textOf("Canvas/SettingsPanel/Box/FrameCap/Switch/Label"), "60 FPS");

    // Taken after the page is open, so the click that opened it is not among the seven expected
    // below.
    const int before = clicks();
    // Each press moves the volume by 10, so two take it from 100 over 90 to 80.
    click("Canvas/SettingsPanel/Box/Music/Down");
    click("Canvas/SettingsPanel/Box/Music/Down");
    // The volume stays at 100, but the press must still sound, and it is one of the seven.
    click("Canvas/SettingsPanel/Box/Effects/Up");  // already at the top
    click("Canvas/SettingsPanel/Box/Sensitivity/Up");
    click("Canvas/SettingsPanel/Box/Invert/Switch");
    click("Canvas/SettingsPanel/Box/FullScreen/Switch");
    click("Canvas/SettingsPanel/Box/FrameCap/Switch");
    EXPECT_EQ(clicks(), before + 7) << "every press sounds the click";

    // One row for each setting: the label's path, the text it should show, and the whole number
    // kept behind it. Sensitivity, for example, shows 1.1x and is stored as 110.
    struct Row {
        const char* label;
        const char* shows;
        Setting setting;
        int value;
    };
    const Row rows[] = {
        {"Music/Value", "80%", Setting::MusicVolume, 80},
        {"Effects/Value", "100%", Setting::EffectsVolume, 100},
        {"Sensitivity/Value", "1.1x", Setting::MouseSensitivity, 110},
        {"Invert/Switch/Label", "ON", Setting::InvertLook, 1},
        {"FullScreen/Switch/Label", "ON", Setting::FullScreen, 1},
        {"FrameCap/Switch/Label", "120 FPS", Setting::FrameCap, 120},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(textOf(std::string("Canvas/SettingsPanel/Box/") + row.label), row.shows) << row.label;
        EXPECT_EQ(settings().get(row.setting), row.value) << row.label;
        // None of the expected values is -1, so a key that was never written cannot pass as a
        // saved setting.
        EXPECT_EQ(PlayerPrefs::GetInt(engine::PlayerSettings::range(row.setting).key, -1), row.value)
            << row.label << " is saved";
    }
    // The audio and the input take factors where the settings keep hundredths: 80 becomes 0.8 and
    // 110 becomes 1.1. These checks show that the values took effect at once, not only after a
    // restart.
    EXPECT_FLOAT_EQ(audio().groupVolume(AudioGroup::Music), 0.8f);
    EXPECT_FLOAT_EQ(input().mouseLookSensitivity(), 1.1f);
    EXPECT_TRUE(input().mouseLookInverted());

    // Escape is the page's back button; the menu is reachable again behind it.
    press(engine::KeyCode::Escape, 0.02);
    EXPECT_FALSE(shown("Canvas/SettingsPanel"));
    EXPECT_EQ(UiTesting::reachableCentre(engine(), "Canvas/Play", at), "");
    EXPECT_EQ(errors(), "");
}

TEST_F(SettingsFlow, OnTheFirstStartTheConsentPanelCoversTheSettingsButton) {
    open("MainMenu");
    // An assertion, since the check below means something only while the panel is really there.
    ASSERT_TRUE(shown("Canvas/ConsentPanel"));
    engine::Vector2 at;
    EXPECT_NE(UiTesting::reachableCentre(engine(), "Canvas/Settings", at), "")
        << "the consent answer comes first";
}

TEST_F(SettingsFlow, ThePausePagesButtonOpensItOverThePauseAndBackReturnsThere) {
    // The level must be chosen before its scene opens.
    game::LevelSelectionManager::levelnumber = 3;
    open("Level");
    click("Canvas/Pause");
    ASSERT_TRUE(shown("LevelPanels/PausePanel"));
    click("LevelPanels/PausePanel/Box/Settings");
    ASSERT_TRUE(shown("LevelPanels/SettingsPanel"));
    // Time stays stopped; the page still works, the clicks sound through the pause.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    const int before = clicks();
    click("LevelPanels/SettingsPanel/Box/Effects/Down");
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_EQ(textOf("LevelPanels/SettingsPanel/Box/Effects/Value"), "90%");
    EXPECT_FLOAT_EQ(audio().groupVolume(AudioGroup::Effects), 0.9f);

    click("LevelPanels/SettingsPanel/Box/Back");
    EXPECT_FALSE(shown("LevelPanels/SettingsPanel"));
    EXPECT_TRUE(shown("LevelPanels/PausePanel"));
    // Going back must not start time again, because the pause is still open beneath the page.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    // Escape leaves the page only, not the pause under it.
    click("LevelPanels/PausePanel/Box/Settings");
    press(engine::KeyCode::Escape, 0.02);
    EXPECT_FALSE(shown("LevelPanels/SettingsPanel"));
    EXPECT_TRUE(shown("LevelPanels/PausePanel"));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(errors(), "");
}

TEST_F(SettingsFlow, TheLevelMusicFollowsTheMusicVolumeAndTheRestTheEffects) {
    // Both volumes are set before the level opens, so the sounds it starts by itself must already
    // respect them.
    settings().set(Setting::MusicVolume, 50);
    settings().set(Setting::EffectsVolume, 0);
    game::LevelSelectionManager::levelnumber = 3;
    open("Level");
    // Records that the music was found at all; without it the loop would pass on a level that
    // plays no music.
    bool heardMusic = false;
    for (const engine::AudioVoice& v : audio().voices()) {
        if (v.clip->name == "LevelMusic") {
            heardMusic = true;
            // 0.4 times 0.5 gives 0.2; the small tolerance allows for rounding. The other voices
            // are multiplied by 0 and can be compared exactly.
            EXPECT_NEAR(v.volume, 0.4f * 0.5f, 1e-5f) << "the source's own 0.4, halved";
        } else {
            EXPECT_EQ(v.volume, 0.0f) << v.clip->name;
        }
    }
    EXPECT_TRUE(heardMusic);
}

TEST(SettingsPanelSteps, TheFrameCapButtonGoesRoundItsListAndJoinsItFromAnyCap) {
    // The list runs 30, 60, 120, 240 and then 0, which stands for no cap, before it starts over. A
    // cap outside the list goes to the next larger entry: 75 gives 120, 144 gives 240 and 20 gives
    // 30. Nothing is larger than 500, so it goes to 0.
    const std::pair<int, int> cases[] = {{30, 60}, {60, 120}, {144, 240}, {240, 0},
                                         {0, 30},  {75, 120}, {500, 0},   {20, 30}};
    for (const auto& [from, to] : cases) EXPECT_EQ(SettingsPanel::nextFrameCap(from), to) << from;
    EXPECT_EQ(SettingsPanel::frameCapText(0), "NONE");
    EXPECT_EQ(SettingsPanel::sensitivityText(250), "2.5x");
}

}  // namespace
