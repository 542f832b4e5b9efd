/*
 * Checks a rotation, then divides it by its length to give Bullet a unit quaternion.
 */
#include "platform/physics/detail/UnitRotation.h"

#include "platform/physics/detail/BulletMath.h"

namespace engine::detail {

std::optional<btQuaternion> unitRotation(Quaternion q) {
    if (!isFinite(q)) return std::nullopt;
    const btQuaternion b = toBt(q);
    const btScalar length = b.length();
    // Dividing by a length near zero would blow up rounding noise.
    if (!(length > 1e-6f)) return std::nullopt;
    return b / length;
}

}  // namespace engine::detail
