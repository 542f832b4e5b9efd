#pragma once

#include <string>
#include <vector>

#include "platform/input/KeyCode.h"

namespace engine {

// Where a virtual axis takes its value from, besides values supplied by on-screen controls.
enum class AxisSource { Keys, MouseX, MouseY, SuppliedOnly };

// A named input axis ("Horizontal", "Mouse X"...). Key-driven axes glide toward their target; the
// raw reading jumps to -1, 0 or 1.
struct VirtualAxis {
    std::string name;
    AxisSource source = AxisSource::Keys;  // default keys
    std::vector<KeyCode> positive;         // keys that push toward +1
    std::vector<KeyCode> negative;         // keys that push toward -1
    float sensitivity = 3.0f;              // units per second toward a held key's target, default 3
    float gravity = 3.0f;                  // units per second back to 0 once released, default 3
    bool snap = true;                      // pressing the opposite way restarts from 0, default true
    float mouseScale = 0.1f;               // axis units per pixel of mouse motion, default 0.1
};

}  // namespace engine
