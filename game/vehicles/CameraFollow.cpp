#include "game/vehicles/CameraFollow.h"

#include "platform/core/Describe.h"

namespace game {

using engine::Quaternion;
using engine::Vector3;

namespace {

// The camera rides a little above and behind its offset point.
constexpr float kRaise = 0.3f;
constexpr float kBack = 0.3f;

}  // namespace

void CameraFollow::describe(engine::Describe<CameraFollow>& d) {
    d.field("playerSubmarine", &CameraFollow::playerSubmarine);
    d.field("playerSubmarineRigidbody", &CameraFollow::playerSubmarineRigidbody);
    d.field("shipCameraOffsetTarget", &CameraFollow::shipCameraOffsetTarget);
    d.field("rotationFollowStrength", &CameraFollow::rotationFollowStrength);
    d.field("positionFollowStrength", &CameraFollow::positionFollowStrength);
}

void CameraFollow::FixedUpdate() {
    engine::Transform* submarine = playerSubmarine.get();
    engine::Rigidbody* body = playerSubmarineRigidbody.get();
    if (!submarine || !body) return;
    engine::Transform& self = transform();

    const float rollRate = submarine->InverseTransformDirection(body->angularVelocity()).z;
    const Vector3 targetPoint =
        submarine->position() +
        submarine->rotation() * (shipCameraOffsetTarget + Vector3(-rollRate, kRaise, -kBack));
    const float p = positionFollowStrength;
    self.SetPosition(self.position() * (1.0f - p) + targetPoint * p);

    defaultRotation = Quaternion::Slerp(self.rotation(), body->rotation(), rotationFollowStrength);
    self.SetRotation(defaultRotation);
    // It always looks the way the hull points; the blended rotation only decides how it rolls.
    self.LookAt(self.position() + submarine->forward(), self.up());
}

}  // namespace game
