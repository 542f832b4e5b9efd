#pragma once

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

// Where a vehicle's wheel is after the last step, for drawing it.
struct WheelState {
    Vector3 localPosition{};                            // wheel centre in chassis space, metres, default 0
    Quaternion localRotation = Quaternion::identity();  // steering, then rolling, in chassis space
    bool grounded = false;          // its ray found ground in the last step, default false
    float suspensionLength = 0.0f;  // current spring length, metres, default 0
};

}  // namespace engine
