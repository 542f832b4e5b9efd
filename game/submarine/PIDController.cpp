/*
 * Computes a steering torque that grows with the angle to the target and shrinks with the present
 * turn rate, limited on each axis.
 */
#include "game/submarine/PIDController.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace game {

engine::Vector3 PIDController::GetTorque(const engine::Transform& agentTransform,
                                         const engine::Rigidbody& agentRigidbody,
                                         engine::Vector3 targetPosition, float angleThreshold, float p_coeff,
                                         float d_coeff, engine::Vector3 maxTorque) {
    using engine::Vector3;
    const Vector3 l = agentTransform.InverseTransformPoint(targetPosition);
    float y = Vector3::Angle(Vector3::forward(), Vector3(l.x, 0.0f, l.z));
    // Angle has no sign, so the side comes from l.x: a target at local (-10, 0, 10) gives y = -45.
    if (l.x < 0.0f) y = -y;
    float x = 0.0f;
    if (std::abs(y) < angleThreshold) {
        x = Vector3::Angle(Vector3::forward(), Vector3(0.0f, l.y, l.z));
        // A target above the nose needs a negative turn about x.
        if (l.y > 0.0f) x = -x;
    }
    const Vector3 w = agentTransform.InverseTransformDirection(agentRigidbody.angularVelocity());
    // With gain 0.05 and damping 1, a 45 degree yaw error at 0.5 rad/s gives 2.25 - 0.5 = 1.75.
    // The limits must not be negative, or std::clamp gets its bounds reversed.
    return {std::clamp(x * p_coeff - w.x * d_coeff, -maxTorque.x, maxTorque.x),
            std::clamp(y * p_coeff - w.y * d_coeff, -maxTorque.y, maxTorque.y),
            std::clamp(0.0f * p_coeff - w.z * d_coeff, -maxTorque.z, maxTorque.z)};
}

}  // namespace game
