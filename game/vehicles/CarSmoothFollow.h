#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Rigidbody.h"

namespace game {

// The chase camera behind the player's car: it trails the car's heading with a damped turn, follows
// its height with a lag, pulls back further the faster the car goes and looks at a point above it.
class CarSmoothFollow : public engine::Behaviour {
  public:
    static void describe(engine::Describe<CarSmoothFollow>& d);

    engine::Ref<engine::Transform> target;           // the car, default none
    float distance = 20.0f;                          // behind the car at standstill, units, default 20
    float height = 5.0f;                             // above the car, units, default 5
    float heightDamping = 2.0f;                      // rate of the height follow, per second, default 2
    float lookAtHeight = 0.0f;                       // above the car's origin, units, default 0
    engine::Ref<engine::Rigidbody> parentRigidbody;  // the car's body, whose speed widens the distance
    float rotationSnapTime = 0.3f;                   // smooth time of the heading, seconds, default 0.3
    float distanceSnapTime = 0.0f;                   // smooth time of the distance, seconds, default 0
    float distanceMultiplier = 0.0f;                 // extra distance per unit/s of car speed, default 0

    void Start() override;
    void LateUpdate() override;

  private:
    engine::Vector3 lookAtVector;
    float usedDistance = 0.0f;
    float wantedRotationAngle = 0.0f;
    float currentRotationAngle = 0.0f;
    float wantedHeight = 0.0f;
    float currentHeight = 0.0f;
    engine::Vector3 wantedPosition;
    float yVelocity = 0.0f;
    float zVelocity = 0.0f;
};

}  // namespace game
