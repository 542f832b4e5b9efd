#pragma once

#include <cstdint>

#include "platform/core/EngineSystem.h"

namespace engine {

class Engine;

// The player's own choices, kept in the preference store under "Settings." keys. What the engine
// owns (the music and effects volumes, mouse look) is applied here, when the service starts and at
// every change; the window's full screen and the frame cap are the app's to apply, which it reads
// from here and follows through revision().
class PlayerSettings : public EngineSystem {
  public:
    enum class Setting { MusicVolume, EffectsVolume, MouseSensitivity, InvertLook, FullScreen, FrameCap };
    static constexpr int kSettingCount = 6;

    struct Range {
        const char* key;  // preference key
        int min;          // lowest value kept
        int max;          // highest value kept
        int fallback;     // value before the player chose one
    };
    // Volumes and sensitivity are percents; the switches 0 or 1; the frame cap frames per second,
    // 0 meaning none (a cap between 0 and min is raised to min).
    static const Range& range(Setting setting);

    // Reads every saved value (a value outside its range is brought into it) and applies them.
    explicit PlayerSettings(Engine& engine);

    int get(Setting setting) const { return values_[index(setting)]; }
    // Brings the value into range, saves it at once and applies it.
    void set(Setting setting, int value);
    // Whether the player ever chose this one (it is in the store).
    bool isSaved(Setting setting) const;
    // Counts changes, so a reader can tell it has something to apply.
    std::uint64_t revision() const { return revision_; }

    bool fullScreen() const { return get(Setting::FullScreen) != 0; }
    int frameCap() const { return get(Setting::FrameCap); }

    // The value as it would be kept.
    static int clamp(Setting setting, int value);

  private:
    static int index(Setting setting) { return static_cast<int>(setting); }
    void apply(Setting setting);

    Engine& engine_;
    int values_[kSettingCount] = {};
    std::uint64_t revision_ = 0;
};

}  // namespace engine
