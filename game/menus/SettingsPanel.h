#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/settings/PlayerSettings.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

// The player's settings page, on the panel it shows and hides: music and effects volumes, mouse
// sensitivity, invert look, full screen and the frame cap. Every change is saved and applied at
// once by the engine's settings service; the labels show the values kept.
class SettingsPanel : public engine::Behaviour {
  public:
    static void describe(engine::Describe<SettingsPanel>& d);

    engine::Ref<engine::Text> musicValue;        // "80%", default none
    engine::Ref<engine::Text> effectsValue;      // "100%", default none
    engine::Ref<engine::Text> sensitivityValue;  // "1.5x", default none
    engine::Ref<engine::Text> invertValue;       // "ON" / "OFF", default none
    engine::Ref<engine::Text> fullScreenValue;   // "ON" / "OFF", default none
    engine::Ref<engine::Text> frameCapValue;     // "60 FPS" / "NONE", default none

    static constexpr int kVolumeStep = 10;       // percent per press
    static constexpr int kSensitivityStep = 10;  // percent per press
    // The caps the button steps through, 0 being none.
    static constexpr int kFrameCaps[] = {30, 60, 120, 144, 240, 0};

    void Awake() override;
    void OnEnable() override;

    void Open();
    void Close();
    void MusicUp() { step(engine::PlayerSettings::Setting::MusicVolume, kVolumeStep); }
    void MusicDown() { step(engine::PlayerSettings::Setting::MusicVolume, -kVolumeStep); }
    void EffectsUp() { step(engine::PlayerSettings::Setting::EffectsVolume, kVolumeStep); }
    void EffectsDown() { step(engine::PlayerSettings::Setting::EffectsVolume, -kVolumeStep); }
    void SensitivityUp() { step(engine::PlayerSettings::Setting::MouseSensitivity, kSensitivityStep); }
    void SensitivityDown() { step(engine::PlayerSettings::Setting::MouseSensitivity, -kSensitivityStep); }
    void ToggleInvert() { toggle(engine::PlayerSettings::Setting::InvertLook); }
    void ToggleFullScreen() { toggle(engine::PlayerSettings::Setting::FullScreen); }
    void NextFrameCap();

    // The cap after this one in kFrameCaps; a cap not on the list goes to the first above it.
    static int nextFrameCap(int cap);
    // The labels as the panel writes them.
    static std::string percentText(int percent);
    static std::string sensitivityText(int percent);
    static std::string frameCapText(int cap);

  private:
    void step(engine::PlayerSettings::Setting setting, int by);
    void toggle(engine::PlayerSettings::Setting setting);
    void changed(engine::PlayerSettings::Setting setting, int value);
    void refresh();

    engine::Ref<engine::GameObject> ButtonClickSound;
};

}  // namespace game
