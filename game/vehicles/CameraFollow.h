#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Rigidbody.h"

namespace game {

// The submarine's chase camera. Each physics step it eases toward a point fixed to the submarine,
// leans sideways against the roll rate and rolls with the hull while looking the way it points.
class CameraFollow : public engine::Behaviour {
  public:
    static void describe(engine::Describe<CameraFollow>& d);

    engine::Ref<engine::Transform> playerSubmarine;           // the submarine, default none
    engine::Ref<engine::Rigidbody> playerSubmarineRigidbody;  // its body, default none
    engine::Vector3 shipCameraOffsetTarget;  // the camera's place in the submarine's axes, default 0
    float rotationFollowStrength = 0.08f;    // share of the turn toward the hull per step, default 0.08
    float positionFollowStrength = 0.2f;     // share of the way to the target point per step, default 0.2

    void FixedUpdate() override;

  private:
    engine::Quaternion defaultRotation = engine::Quaternion::identity();
};

}  // namespace game
