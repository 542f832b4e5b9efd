/*
 * Calls the settings page's button handlers and checks what reaches the player settings. Only the
 * music label is set, so a handler stores its value, writes labels up to the first missing one and
 * then ends with an error before its click. The tests rely on that order: values count even though
 * the handlers do not finish.
 */
#include "game/menus/SettingsPanel.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/settings/PlayerSettings.h"
#include "platform/ui/Text.h"
#include "tests/support/BuildListTest.h"

namespace {

using Setting = engine::PlayerSettings::Setting;

// The page on its own, with labels for some rows only.
class SettingsPanelTest : public testing_support::BuildListTest {
  protected:
    SettingsPanelTest() {
        makeClickObject();
        panel = &make("Settings").AddComponent<game::SettingsPanel>();
        music = &make("Music").AddComponent<engine::Text>();
        panel->musicValue = music;
    }
    engine::PlayerSettings& settings() { return engine().system<engine::PlayerSettings>(); }

    game::SettingsPanel* panel = nullptr;
    engine::Text* music = nullptr;
};

TEST_F(SettingsPanelTest, AMissingLabelCostsNoSettingOnlyOneErrorLine) {
    // Compared as a difference, so that error lines from the set-up do not matter.
    const std::size_t before = errorLines().size();
    panel->CallMethod("MusicDown");
    EXPECT_EQ(settings().get(Setting::MusicVolume), 90) << "kept before the labels are written";
    EXPECT_EQ(music->text, "90%") << "the rows before the missing one are written";
    EXPECT_EQ(errorLines().size(), before + 1);
    panel->CallMethod("ToggleFullScreen");
    EXPECT_TRUE(settings().fullScreen());
    EXPECT_EQ(clicks(), 0) << "the failing handler stops before its click";
}

TEST_F(SettingsPanelTest, VolumesStopAtTheirEndsAndTheCapGoesRound) {
    // More presses than the range needs, so the value must stop at its end instead of running past
    // it.
    for (int i = 0; i < 15; ++i) panel->CallMethod("MusicUp");
    EXPECT_EQ(settings().get(Setting::MusicVolume), 100);
    for (int i = 0; i < 15; ++i) panel->CallMethod("EffectsDown");
    EXPECT_EQ(settings().get(Setting::EffectsVolume), 0);
    for (int i = 0; i < 50; ++i) panel->CallMethod("SensitivityDown");
    EXPECT_EQ(settings().get(Setting::MouseSensitivity),
              engine::PlayerSettings::range(Setting::MouseSensitivity).min);
    int caps = 0;
    const int first = settings().frameCap();
    // The first cap is also the stop condition, so the body has to run once before the comparison.
    // The limit of 20 ends the loop if the caps never come back round.
    do {
        panel->CallMethod("NextFrameCap");
        ++caps;
    } while (settings().frameCap() != first && caps < 20);
    // A full round passes each entry once, so the number of presses equals the length of the list.
    EXPECT_EQ(caps, static_cast<int>(std::size(game::SettingsPanel::kFrameCaps)));
}

}  // namespace
