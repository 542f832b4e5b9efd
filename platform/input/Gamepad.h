#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/EnumNames.h"
#include "platform/input/KeyCode.h"

namespace engine {

// A pad's sticks and triggers. Sticks read -1..1 with y up; triggers read 0..1.
enum class PadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };
inline constexpr int kPadAxisCount = static_cast<int>(PadAxis::Count);

// A pad's buttons, named by where they sit so no maker's labels are needed.
enum class PadButton {
    South,
    East,
    West,
    North,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DpadUp,
    DpadDown,
    DpadLeft,
    DpadRight,
    Count
};
inline constexpr int kPadButtonCount = static_cast<int>(PadButton::Count);

template <>
struct EnumTable<PadAxis> {
    static constexpr const char* name = "pad axis";
    static constexpr std::pair<const char*, PadAxis> entries[] = {{"LeftX", PadAxis::LeftX},
                                                                  {"LeftY", PadAxis::LeftY},
                                                                  {"RightX", PadAxis::RightX},
                                                                  {"RightY", PadAxis::RightY},
                                                                  {"LeftTrigger", PadAxis::LeftTrigger},
                                                                  {"RightTrigger", PadAxis::RightTrigger}};
};

template <>
struct EnumTable<PadButton> {
    static constexpr const char* name = "pad button";
    static constexpr std::pair<const char*, PadButton> entries[] = {
        {"South", PadButton::South},
        {"East", PadButton::East},
        {"West", PadButton::West},
        {"North", PadButton::North},
        {"Back", PadButton::Back},
        {"Guide", PadButton::Guide},
        {"Start", PadButton::Start},
        {"LeftStick", PadButton::LeftStick},
        {"RightStick", PadButton::RightStick},
        {"LeftShoulder", PadButton::LeftShoulder},
        {"RightShoulder", PadButton::RightShoulder},
        {"DpadUp", PadButton::DpadUp},
        {"DpadDown", PadButton::DpadDown},
        {"DpadLeft", PadButton::DpadLeft},
        {"DpadRight", PadButton::DpadRight}};
};

// A stick or trigger: its analog value drives a virtual axis, and past a threshold it also holds
// keys, for the behaviours that read keys rather than axes.
struct PadAxisBinding {
    PadAxis axis = PadAxis::LeftX;
    std::string virtualAxis;  // axis it drives ("Horizontal"); empty: none
    float scale = 1.0f;       // axis units at full deflection (per second when perSecond), default 1
    bool perSecond = false;   // a rate, as a view turn is: times the frame's real seconds, default false
    KeyCode positiveKey = KeyCode::None;  // held past +keyThreshold, default none
    KeyCode negativeKey = KeyCode::None;  // held past -keyThreshold, default none
    float keyThreshold = 0.5f;            // deflection that holds the keys, default 0.5
};

// A pad button holds these keys (and so the virtual buttons and UI shortcuts on them).
struct PadButtonBinding {
    PadButton button = PadButton::South;  // default South
    std::vector<KeyCode> keys;            // held while it is, default none
};

struct GamepadBindings {
    float deadZone = 0.2f;  // stick deflection read as 0, the rest rescaled to 0..1; default 0.2
    std::vector<PadAxisBinding> axes;
    std::vector<PadButtonBinding> buttons;

    // The layout the README's Playing section describes.
    static GamepadBindings defaults();
};

}  // namespace engine
