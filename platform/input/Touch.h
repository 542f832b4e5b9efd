#pragma once

#include "platform/core/EnumNames.h"
#include "platform/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

template <>
struct EnumTable<TouchPhase> {
    static constexpr const char* name = "touch phase";
    static constexpr std::pair<const char*, TouchPhase> entries[] = {{"Began", TouchPhase::Began},
                                                                     {"Moved", TouchPhase::Moved},
                                                                     {"Stationary", TouchPhase::Stationary},
                                                                     {"Ended", TouchPhase::Ended},
                                                                     {"Canceled", TouchPhase::Canceled}};
};

// One finger on the screen in the current frame.
struct Touch {
    int fingerId = 0;                      // stable while the finger is down, default 0
    Vector2 position;                      // pixels, origin at the bottom-left corner, y up
    Vector2 deltaPosition;                 // pixels moved since the previous frame, default (0, 0)
    float deltaTime = 0.0f;                // seconds since the previous frame's report, default 0
    TouchPhase phase = TouchPhase::Began;  // Began in the finger's first frame
};

}  // namespace engine
