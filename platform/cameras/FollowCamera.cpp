/*
 * Trails a target after the frame's other updates, easing heading and height while the horizontal
 * distance stays fixed. Without a target the camera stays put.
 */
#include "platform/cameras/FollowCamera.h"
#include "platform/core/Describe.h"

#include "platform/core/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

namespace engine {

void FollowCamera::describe(Describe<FollowCamera>& d) {
    d.field("target", &FollowCamera::target)
        .field("distance", &FollowCamera::distance)
        .field("height", &FollowCamera::height)
        .field("heightDamping", &FollowCamera::heightDamping)
        .field("rotationDamping", &FollowCamera::rotationDamping)
        .method("SetTarget", &FollowCamera::SetTarget);
}

void FollowCamera::LateUpdate() {
    Transform* followed = target.get();
    if (!followed) return;
    const float dt = Time::deltaTime();
    const Vector3 goal = followed->position();
    // The blend is damping times frame time: 3 at 0.02 s closes 6% of the gap.
    const float yaw =
        Mathf::LerpAngle(transform().eulerAngles().y, followed->eulerAngles().y, rotationDamping * dt);
    const float y = Mathf::Lerp(transform().position().y, goal.y + height, heightDamping * dt);
    // Uses yaw alone, so the target's pitch and roll don't swing the camera.
    Vector3 place = goal - Quaternion::Euler(0.0f, yaw, 0.0f) * Vector3::forward() * distance;
    place.y = y;
    transform().SetPosition(place);
    // Comes after the move, since the direction depends on the new position.
    transform().LookAt(goal);
}

}  // namespace engine
