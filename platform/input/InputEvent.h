#pragma once

#include "platform/input/Gamepad.h"
#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace engine {

// One thing a device did between two frames, as the backend told the input system: what a
// recording keeps so that a run can be fed again exactly.
struct InputEvent {
    enum class Kind {
        Key,            // key, held
        MouseButton,    // id = button, held
        MousePosition,  // value.xy pixels
        MouseMotion,    // value.xy pixels
        Touch,          // id = finger, value.xy pixels
        LiftTouch,      // id = finger
        CancelTouch,    // id = finger
        Tilt,           // value
        PadConnected,   // id = pad, held = plugged in
        PadAxis,        // id = pad, padAxis, value.x
        PadButton,      // id = pad, padButton, held
    };
    Kind kind = Kind::Key;                   // default Key
    KeyCode key = KeyCode::None;             // Key: which, default none
    int id = 0;                              // the button, finger or pad, as the kind says; default 0
    bool held = false;                       // pressed, or plugged in; default false
    PadAxis padAxis = PadAxis::LeftX;        // PadAxis: which, default LeftX
    PadButton padButton = PadButton::South;  // PadButton: which, default South
    Vector3 value;  // pixels, units of gravity or the axis value, as the kind says; default 0

    bool operator==(const InputEvent&) const = default;
};

}  // namespace engine
