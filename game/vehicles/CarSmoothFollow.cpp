/*
 * Places the camera from the car's position, heading and speed. LateUpdate eases heading, height
 * and distance separately, joins them into one point behind the car and then turns the camera to
 * face the car. Heading and height start from the camera's own transform each time, while the
 * distance and the two spring velocities are carried over in fields.
 */
#include "game/vehicles/CarSmoothFollow.h"

#include "platform/core/Describe.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

namespace game {

namespace Mathf = engine::Mathf;
using engine::Quaternion;
using engine::Vector3;

void CarSmoothFollow::describe(engine::Describe<CarSmoothFollow>& d) {
    d.field("target", &CarSmoothFollow::target);
    d.field("distance", &CarSmoothFollow::distance);
    d.field("height", &CarSmoothFollow::height);
    d.field("heightDamping", &CarSmoothFollow::heightDamping);
    d.field("lookAtHeight", &CarSmoothFollow::lookAtHeight);
    d.field("parentRigidbody", &CarSmoothFollow::parentRigidbody);
    d.field("rotationSnapTime", &CarSmoothFollow::rotationSnapTime);
    d.field("distanceSnapTime", &CarSmoothFollow::distanceSnapTime);
    d.field("distanceMultiplier", &CarSmoothFollow::distanceMultiplier);
}

// Worked out once, so changing lookAtHeight later does not move the point looked at.
void CarSmoothFollow::Start() { lookAtVector = Vector3(0.0f, lookAtHeight, 0.0f); }

void CarSmoothFollow::LateUpdate() {
    // The form switch hands the camera its car; until then it stays where it is.
    engine::Transform* car = target.get();
    engine::Rigidbody* body = parentRigidbody.get();
    if (!car || !body) return;
    engine::Transform& self = transform();
    const float dt = engine::Time::deltaTime();

    wantedHeight = car->position().y + height;
    currentHeight = self.position().y;

    wantedRotationAngle = car->eulerAngles().y;
    currentRotationAngle = Mathf::SmoothDampAngle(self.eulerAngles().y, wantedRotationAngle, yVelocity,
                                                  rotationSnapTime, Mathf::Infinity, dt);

    // The share closed is damping times frame time: at 2 per second and a 0.02 s frame, 4% of the
    // gap.
    currentHeight = Mathf::Lerp(currentHeight, wantedHeight, heightDamping * dt);

    const Vector3 carPosition = car->position();
    wantedPosition = Vector3(carPosition.x, currentHeight, carPosition.z);

    // A distance is not an angle: the plain spring, so a wide gap never wraps round 360.
    usedDistance =
        Mathf::SmoothDamp(usedDistance, distance + body->velocity().magnitude() * distanceMultiplier,
                          zVelocity, distanceSnapTime, Mathf::Infinity, dt);

    // The turn is about the vertical axis alone, so the eased height already in wantedPosition is
    // kept.
    wantedPosition +=
        Quaternion::Euler(0.0f, currentRotationAngle, 0.0f) * Vector3(0.0f, 0.0f, -usedDistance);

    // Position comes first, because the look direction depends on where the camera stands.
    self.SetPosition(wantedPosition);
    self.LookAt(carPosition + lookAtVector);
}

}  // namespace game
