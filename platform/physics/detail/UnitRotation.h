#pragma once

#include <optional>

#include <LinearMath/btQuaternion.h>

#include "platform/math/Quaternion.h"

namespace engine::detail {

// The rotation as a unit Bullet quaternion, or empty when it is zero or not finite.
std::optional<btQuaternion> unitRotation(Quaternion q);

}  // namespace engine::detail
