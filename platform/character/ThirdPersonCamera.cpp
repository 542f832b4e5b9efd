#include "platform/character/ThirdPersonCamera.h"
#include "platform/core/Describe.h"

#include "platform/character/ThirdPersonController.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

namespace engine {

void ThirdPersonCamera::describe(Describe<ThirdPersonCamera>& d) {
    d.field("target", &ThirdPersonCamera::target)
        .field("character", &ThirdPersonCamera::character)
        .field("distance", &ThirdPersonCamera::distance)
        .field("height", &ThirdPersonCamera::height)
        .field("lookAtOffset", &ThirdPersonCamera::lookAtOffset)
        .field("aimDistance", &ThirdPersonCamera::aimDistance)
        .field("aimOffset", &ThirdPersonCamera::aimOffset)
        .field("sensitivity", &ThirdPersonCamera::sensitivity)
        .field("dragSensitivity", &ThirdPersonCamera::dragSensitivity)
        .field("minPitch", &ThirdPersonCamera::minPitch)
        .field("maxPitch", &ThirdPersonCamera::maxPitch)
        .field("lookXAxis", &ThirdPersonCamera::lookXAxis)
        .field("lookYAxis", &ThirdPersonCamera::lookYAxis)
        .field("dragRegionStart", &ThirdPersonCamera::dragRegionStart);
}

void ThirdPersonCamera::OnEnable() { yaw_ = transform().eulerAngles().y; }

void ThirdPersonCamera::Turn(float yawDegrees, float pitchDegrees) {
    yaw_ = Mathf::Repeat(yaw_ + yawDegrees, 360.0f);
    pitch_ = Mathf::Clamp(pitch_ + pitchDegrees, minPitch, maxPitch);
}

void ThirdPersonCamera::readLook() {
    float dx = lookXAxis.empty() ? 0.0f : Input::GetAxis(lookXAxis) * sensitivity;
    float dy = lookYAxis.empty() ? 0.0f : Input::GetAxis(lookYAxis) * sensitivity;
    const float regionX = dragRegionStart * static_cast<float>(Screen::width());
    for (const Touch& touch : Input::touches()) {
        if (touch.phase != TouchPhase::Moved || touch.position.x < regionX) continue;
        dx += touch.deltaPosition.x * dragSensitivity;
        dy += touch.deltaPosition.y * dragSensitivity;
    }
    Turn(dx, -dy);
}

bool ThirdPersonCamera::aimingView() {
    if (!character && target)
        character = Ref<ThirdPersonController>(target->GetComponent<ThirdPersonController>());
    return character && character->isAimOn();
}

void ThirdPersonCamera::LateUpdate() {
    readLook();
    Transform* followed = target.get();
    if (!followed) return;
    const Quaternion orbit = Quaternion::Euler(pitch_, yaw_, 0.0f);
    const Vector3 base = followed->position();
    const Vector3 back = orbit * Vector3::forward();
    if (aimingView()) {
        const Vector3 shoulder = base + orbit * aimOffset;
        transform().SetPosition(shoulder - back * aimDistance);
        transform().SetRotation(orbit);
        return;
    }
    transform().SetPosition(base + Vector3::up() * height - back * distance);
    transform().LookAt(base + lookAtOffset);
}

}  // namespace engine
