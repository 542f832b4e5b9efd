/*
 * Loads the player's settings from the preference store, keeps them within range in memory and
 * passes the audio and mouse ones on to their systems. Loading and changing both clamp first, then
 * store into values_, then call apply. That order matters, because apply takes no value and reads
 * the current ones back through get.
 */
#include "platform/settings/PlayerSettings.h"

#include <algorithm>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PrefsStore.h"

namespace engine {

namespace {

using Setting = PlayerSettings::Setting;

// Looked up by the numeric value of Setting, so the rows must stay in the order of the enum.
constexpr PlayerSettings::Range kRanges[PlayerSettings::kSettingCount] = {
    {"Settings.MusicVolume", 0, 100, 100},
    {"Settings.EffectsVolume", 0, 100, 100},
    {"Settings.MouseSensitivity", 10, 400, 100},
    {"Settings.InvertLook", 0, 1, 0},
    {"Settings.FullScreen", 0, 1, 0},
    {"Settings.FrameCap", 20, 500, 60},
};

}  // namespace

const PlayerSettings::Range& PlayerSettings::range(Setting setting) { return kRanges[index(setting)]; }

int PlayerSettings::clamp(Setting setting, int value) {
    const Range& r = range(setting);
    // No cap at all is a choice of its own, not a low cap.
    if (setting == Setting::FrameCap && value <= 0) return 0;
    // A frame cap of 5 becomes 20 and one of 900 becomes 500; -3 has already left as 0 above.
    return std::clamp(value, r.min, r.max);
}

PlayerSettings::PlayerSettings(Engine& engine) : engine_(engine) {
    const PrefsStore& store = engine_.system<PrefsStore>();
    for (int i = 0; i < kSettingCount; ++i) {
        const auto setting = static_cast<Setting>(i);
        // A saved value outside its range is corrected in memory only; the store keeps the old
        // number until set() writes that setting.
        values_[i] = clamp(setting, store.GetInt(kRanges[i].key, kRanges[i].fallback));
        apply(setting);
    }
}

void PlayerSettings::set(Setting setting, int value) {
    const int kept = clamp(setting, value);
    values_[index(setting)] = kept;
    engine_.system<PrefsStore>().SetInt(range(setting).key, kept);
    apply(setting);
    // Setting the same value again still moves the count, while loading in the constructor leaves
    // it at 0.
    ++revision_;
}

bool PlayerSettings::isSaved(Setting setting) const {
    return engine_.system<PrefsStore>().HasKey(range(setting).key);
}

void PlayerSettings::apply(Setting setting) {
    switch (setting) {
        case Setting::MusicVolume:
        case Setting::EffectsVolume:
            // Both volumes are sent whichever one changed. With no audio system the value is still
            // kept and saved.
            if (AudioSystem* audio = engine_.findSystem<AudioSystem>()) {
                audio->setGroupVolume(AudioGroup::Music, get(Setting::MusicVolume) / 100.0f);
                audio->setGroupVolume(AudioGroup::Effects, get(Setting::EffectsVolume) / 100.0f);
            }
            break;
        case Setting::MouseSensitivity:
        case Setting::InvertLook:
            if (InputSystem* input = engine_.findSystem<InputSystem>())
                input->setMouseLook(get(Setting::MouseSensitivity) / 100.0f, get(Setting::InvertLook) != 0);
            break;
        case Setting::FullScreen:
        case Setting::FrameCap:
            break;  // the app's window and frame pacer
    }
}

}  // namespace engine
