/*
 * Turns mouse motion into a level camera rotation. Update passes the two axes to Turn, which takes
 * the camera's current angles, adds the motion and writes the rotation back. No angle is kept
 * here, so a rotation set by other code becomes the start of the next turn.
 */
#include "platform/cameras/MouseAim.h"
#include "platform/core/Describe.h"

#include "platform/cameras/Camera.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

namespace engine {

void MouseAim::describe(Describe<MouseAim>& d) {
    d.field("cam", &MouseAim::cam)
        .field("sensitivity", &MouseAim::sensitivity)
        .field("minPitch", &MouseAim::minPitch)
        .field("maxPitch", &MouseAim::maxPitch)
        .field("invertY", &MouseAim::invertY)
        .field("readInput", &MouseAim::readInput)
        .method("SetCamera", &MouseAim::SetCamera);
}

void MouseAim::SetCamera(Camera* camera) { cam = Ref<Camera>(camera); }

void MouseAim::Turn(float mouseX, float mouseY) {
    Camera* camera = cam.get();
    // Still hands leave the camera alone, so another component may place it meanwhile.
    if (!camera || (mouseX == 0.0f && mouseY == 0.0f)) return;
    Transform& t = camera->transform();
    const Vector3 euler = t.eulerAngles();
    // Euler angles come back in 0..360; tilt is limited as a signed angle about the horizon.
    const float pitch = Mathf::DeltaAngle(0.0f, euler.x);
    const float rise = invertY ? mouseY : -mouseY;
    // With sensitivity 2 and invertY off, a camera at 350 degrees has pitch -10; moving the mouse
    // up by 3 gives rise -3 and a new pitch of -16.
    const float newPitch = Mathf::Clamp(pitch + rise * sensitivity, minPitch, maxPitch);
    const float newYaw = euler.y + mouseX * sensitivity;
    // Roll is written as 0, so a tilted camera becomes level at its first turn.
    t.SetRotation(Quaternion::Euler(newPitch, newYaw, 0.0f));
}

void MouseAim::Update() {
    if (readInput) Turn(Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y"));
}

Vector3 MouseAim::aimDirection() const {
    if (Camera* camera = cam.get()) return camera->transform().forward();
    return transform().forward();
}

}  // namespace engine
