#pragma once

#include "platform/math/Vector3.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

// A stateless steering law: the torque about the agent's own axes that turns its nose onto a point.
class PIDController {
  public:
    // Yaw first; pitch only once the target lies within angleThreshold degrees of the nose, and roll
    // is only damped. Errors are degrees, angular velocity radians per second: the gains absorb it.
    static engine::Vector3 GetTorque(const engine::Transform& agentTransform,
                                     const engine::Rigidbody& agentRigidbody, engine::Vector3 targetPosition,
                                     float angleThreshold, float p_coeff, float d_coeff,
                                     engine::Vector3 maxTorque);
};

}  // namespace game
