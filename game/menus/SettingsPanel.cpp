/*
 * Turns each button press into one new value for a setting, hands it to the engine's settings
 * service and then rewrites the labels from what the service holds. Stepping, toggling and cycling
 * the frame cap differ only in how they work out the new value; all three end in changed(), which
 * stores, refreshes and clicks in that order. The panel keeps no copy of a setting, so the service
 * stays the single source for both the next step and the text shown.
 */
#include "game/menus/SettingsPanel.h"

#include <cstdio>

#include "game/shared/ButtonClick.h"
#include "platform/core/Describe.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace game {

using Setting = engine::PlayerSettings::Setting;

namespace {
engine::PlayerSettings& settings() { return engine::Engine::current().system<engine::PlayerSettings>(); }
// Any nonzero value reads as on, the same test toggle() uses, so label and button agree.
const char* onOff(int value) { return value != 0 ? "ON" : "OFF"; }
}  // namespace

void SettingsPanel::describe(engine::Describe<SettingsPanel>& d) {
    d.field("musicValue", &SettingsPanel::musicValue)
        .field("effectsValue", &SettingsPanel::effectsValue)
        .field("sensitivityValue", &SettingsPanel::sensitivityValue)
        .field("invertValue", &SettingsPanel::invertValue)
        .field("fullScreenValue", &SettingsPanel::fullScreenValue)
        .field("frameCapValue", &SettingsPanel::frameCapValue)
        .method("Open", &SettingsPanel::Open)
        .method("Close", &SettingsPanel::Close)
        .method("MusicUp", &SettingsPanel::MusicUp)
        .method("MusicDown", &SettingsPanel::MusicDown)
        .method("EffectsUp", &SettingsPanel::EffectsUp)
        .method("EffectsDown", &SettingsPanel::EffectsDown)
        .method("SensitivityUp", &SettingsPanel::SensitivityUp)
        .method("SensitivityDown", &SettingsPanel::SensitivityDown)
        .method("ToggleInvert", &SettingsPanel::ToggleInvert)
        .method("ToggleFullScreen", &SettingsPanel::ToggleFullScreen)
        .method("NextFrameCap", &SettingsPanel::NextFrameCap);
}

void SettingsPanel::Awake() { ButtonClickSound = FindClickObject(); }

// Values can change behind the panel's back (F11 in the window), so each showing reads them afresh.
void SettingsPanel::OnEnable() { refresh(); }

void SettingsPanel::Open() {
    gameObject().SetActive(true);
    PlayClick(ButtonClickSound);
}

void SettingsPanel::Close() {
    gameObject().SetActive(false);
    PlayClick(ButtonClickSound);
}

// An exact match moves one place along the list and wraps at its end; the remaining lines place a
// cap that is not listed.
int SettingsPanel::nextFrameCap(int cap) {
    constexpr int count = static_cast<int>(std::size(kFrameCaps));
    // The modulo closes the circle: 0 sits at index 5 of 6, and (5 + 1) % 6 is 0, so no cap is
    // followed by 30.
    for (int i = 0; i < count; ++i)
        if (kFrameCaps[i] == cap) return kFrameCaps[(i + 1) % count];
    // Zero was matched in the loop above, so only a negative cap gets here, and it starts the list
    // at 30.
    if (cap <= 0) return kFrameCaps[0];
    // Relies on the positive caps being in ascending order: 100 passes 30 and 60 and stops at 120.
    // The closing 0 is never greater than a positive cap, so it cannot be picked here.
    for (int i = 0; i < count; ++i)
        if (kFrameCaps[i] > cap) return kFrameCaps[i];
    // Above the highest cap, such as 300, the next step is no cap.
    return 0;
}

std::string SettingsPanel::percentText(int percent) { return std::to_string(percent) + "%"; }

// Percent becomes a factor with one decimal, so 150 gives "1.5x". Dividing by 100.0 keeps the
// fraction that integer division would drop.
std::string SettingsPanel::sensitivityText(int percent) {
    char text[16];
    std::snprintf(text, sizeof text, "%.1fx", percent / 100.0);
    return text;
}

std::string SettingsPanel::frameCapText(int cap) { return cap > 0 ? std::to_string(cap) + " FPS" : "NONE"; }

void SettingsPanel::NextFrameCap() { changed(Setting::FrameCap, nextFrameCap(settings().frameCap())); }

// Adds to the stored value, not to the label's number, and applies no limit of its own: from 95 a
// step of 10 asks the service for 105.
void SettingsPanel::step(Setting setting, int by) { changed(setting, settings().get(setting) + by); }

// Any nonzero value turns to 0, and only 0 turns to 1.
void SettingsPanel::toggle(Setting setting) { changed(setting, settings().get(setting) != 0 ? 0 : 1); }

// The change is kept before anything that may fail: a missing label or click costs no setting.
void SettingsPanel::changed(Setting setting, int value) {
    settings().set(setting, value);
    refresh();
    PlayClick(ButtonClickSound);
}

// Rewrites all six labels after any change, so a setting altered elsewhere in the meantime is
// caught up too.
void SettingsPanel::refresh() {
    const engine::PlayerSettings& s = settings();
    musicValue->text = percentText(s.get(Setting::MusicVolume));
    effectsValue->text = percentText(s.get(Setting::EffectsVolume));
    sensitivityValue->text = sensitivityText(s.get(Setting::MouseSensitivity));
    invertValue->text = onOff(s.get(Setting::InvertLook));
    fullScreenValue->text = onOff(s.get(Setting::FullScreen));
    frameCapValue->text = frameCapText(s.frameCap());
}

}  // namespace game
