#pragma once

#include <string>
#include <vector>

#include "platform/input/KeyCode.h"

namespace engine {

// A named input button ("Jump", "Fire1"): held while any of its keys or mouse buttons is.
struct VirtualButton {
    std::string name;
    std::vector<KeyCode> keys;      // any of these, default none
    std::vector<int> mouseButtons;  // 0 left, 1 right, 2 middle; default none
};

}  // namespace engine
