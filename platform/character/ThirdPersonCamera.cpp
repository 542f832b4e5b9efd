#include "platform/character/ThirdPersonCamera.h"
#include "platform/core/Describe.h"

#include <algorithm>
#include <cmath>

#include "platform/character/ThirdPersonController.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Physics.h"
#include "platform/ui/UiSystem.h"

namespace engine {

void ThirdPersonCamera::describe(Describe<ThirdPersonCamera>& d) {
    d.field("target", &ThirdPersonCamera::target)
        .field("character", &ThirdPersonCamera::character)
        .field("distance", &ThirdPersonCamera::distance)
        .field("height", &ThirdPersonCamera::height)
        .field("lookAtOffset", &ThirdPersonCamera::lookAtOffset)
        .field("aimDistance", &ThirdPersonCamera::aimDistance)
        .field("aimOffset", &ThirdPersonCamera::aimOffset)
        .field("captureMouse", &ThirdPersonCamera::captureMouse)
        .field("degreesPerPixel", &ThirdPersonCamera::degreesPerPixel)
        .field("dragSensitivity", &ThirdPersonCamera::dragSensitivity)
        .field("minPitch", &ThirdPersonCamera::minPitch)
        .field("maxPitch", &ThirdPersonCamera::maxPitch)
        .field("lookXAxis", &ThirdPersonCamera::lookXAxis)
        .field("lookYAxis", &ThirdPersonCamera::lookYAxis)
        .field("collisionRadius", &ThirdPersonCamera::collisionRadius)
        .field("easeOutTime", &ThirdPersonCamera::easeOutTime);
}

void ThirdPersonCamera::OnEnable() {
    yaw_ = transform().eulerAngles().y;
    reach_ = -1.0f;
    Engine::current().system<InputSystem>().setCursorLockWanted(this, captureMouse);
}

void ThirdPersonCamera::OnDisable() {
    Engine::current().system<InputSystem>().setCursorLockWanted(this, false);
    lookFingers_.clear();
}

void ThirdPersonCamera::Turn(float yawDegrees, float pitchDegrees) {
    yaw_ = Mathf::Repeat(yaw_ + yawDegrees, 360.0f);
    pitch_ = Mathf::Clamp(pitch_ + pitchDegrees, minPitch, maxPitch);
}

float ThirdPersonCamera::mouseLook(const std::string& axis) const {
    if (axis.empty()) return 0.0f;
    // A mouse axis reads pixels times its scale; any other look axis reads as pixels.
    const float perPixel = Engine::current().system<InputSystem>().mouseScaleOf(axis);
    const float pixels = Input::GetAxis(axis) / (perPixel > 0.0f ? perPixel : 1.0f);
    return pixels * degreesPerPixel;
}

void ThirdPersonCamera::readLook(bool turn) {
    float dx = 0.0f;
    float dy = 0.0f;
    // A free pointer moving toward the HUD must not swing the view.
    if (turn && (!captureMouse || Input::cursorLocked())) {
        dx = mouseLook(lookXAxis);
        dy = mouseLook(lookYAxis);
    }
    const UiSystem* ui = Engine::current().findSystem<UiSystem>();
    for (const Touch& touch : Input::touches()) {
        const auto found = std::find(lookFingers_.begin(), lookFingers_.end(), touch.fingerId);
        const bool looking = found != lookFingers_.end();
        if (touch.phase == TouchPhase::Began) {
            // A finger that went down on a button, the stick or a panel belongs to the UI.
            if (!looking && !(ui && ui->isPointerOverUi(touch.fingerId)))
                lookFingers_.push_back(touch.fingerId);
        } else if (touch.phase == TouchPhase::Moved && looking) {
            dx += touch.deltaPosition.x * dragSensitivity;
            dy += touch.deltaPosition.y * dragSensitivity;
        } else if ((touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) && looking) {
            lookFingers_.erase(found);
        }
    }
    if (turn) Turn(dx, -dy);
}

bool ThirdPersonCamera::aimingView() {
    if (!character && target)
        character = Ref<ThirdPersonController>(target->GetComponent<ThirdPersonController>());
    return character && character->isAimOn();
}

float ThirdPersonCamera::clearance(Vector3 from, Vector3 along, float length) const {
    RaycastHit hit;
    // Colliders the sphere starts in (the character's own) are not walls.
    if (collisionRadius > 0.0f && length > 1e-4f &&
        Physics::SphereCast(from, collisionRadius, along, hit, length))
        return hit.distance;
    return length;
}

Vector3 ThirdPersonCamera::clearOfWalls(Vector3 pivot, Vector3 root, Vector3 wanted, float dt) {
    // The boom's root first (above the head, or the shoulder), so a wall right behind leaves the view
    // over the character rather than inside it.
    const Vector3 up = root - pivot;
    const float rise = up.magnitude();
    if (rise > 1e-4f) root = pivot + up * (clearance(pivot, up, rise) / rise);
    const Vector3 along = wanted - root;
    const float full = along.magnitude();
    if (full < 1e-4f) return root;
    const float allowed = clearance(root, along, full);
    if (reach_ < 0.0f || allowed <= reach_) {
        reach_ = allowed;  // in front of the wall at once: never a frame inside it
    } else {
        const float ease = easeOutTime > 0.0f ? 1.0f - std::exp(-3.0f * dt / easeOutTime) : 1.0f;
        reach_ += (allowed - reach_) * ease;
    }
    return root + along * (reach_ / full);
}

void ThirdPersonCamera::LateUpdate() {
    Engine::current().system<InputSystem>().setCursorLockWanted(this, captureMouse);
    // Stopped time (a panel, the pause menu) holds the view where it is; fingers are still followed,
    // so one lifted meanwhile is not taken for a look later.
    const float dt = Time::deltaTime();
    readLook(dt > 0.0f);
    if (!(dt > 0.0f)) return;
    Transform* followed = target.get();
    if (!followed) return;
    const Quaternion orbit = Quaternion::Euler(pitch_, yaw_, 0.0f);
    const Vector3 base = followed->position();
    const Vector3 back = orbit * Vector3::forward();
    const Vector3 pivot = base + lookAtOffset;
    if (aimingView()) {
        const Vector3 shoulder = base + orbit * aimOffset;
        transform().SetPosition(clearOfWalls(pivot, shoulder, shoulder - back * aimDistance, dt));
        transform().SetRotation(orbit);
        return;
    }
    const Vector3 above = base + Vector3::up() * height;
    transform().SetPosition(clearOfWalls(pivot, above, above - back * distance, dt));
    transform().LookAt(pivot);
}

}  // namespace engine
