#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace engine {

class Camera;

// Aims a camera with the mouse: horizontal motion ("Mouse X") turns it about the world's vertical
// axis, vertical motion ("Mouse Y") tilts it within limits, keeping it level. The camera can be
// swapped at any time (cycling cameras); without one nothing turns.
class MouseAim : public Behaviour {
  public:
    Ref<Camera> cam;           // the camera turned, default none
    float sensitivity = 2.0f;  // degrees per unit of axis motion, default 2
    float minPitch = -80.0f;   // lowest tilt, degrees (negative looks up), default -80
    float maxPitch = 80.0f;    // highest tilt, degrees (positive looks down), default 80
    bool invertY = false;      // moving up tilts down, default false
    bool readInput = true;     // turn from the mouse axes every frame; false: only through Turn, default true

    static void describe(Describe<MouseAim>& d);

    void SetCamera(Camera* camera);
    // Turns the camera by one frame's axis motion ("Mouse X", "Mouse Y": right and up are positive).
    void Turn(float mouseX, float mouseY);
    // Where the camera looks, or the aim object's forward without a camera.
    Vector3 aimDirection() const;

    void Update() override;
};

}  // namespace engine
