#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

namespace engine {

class ThirdPersonController;

// Orbits its object (a camera) around a followed character: turned by the look axes or by a finger
// dragged on the screen's turning half, kept at distance behind and height above the character, and
// looking at the character's position plus lookAtOffset. While the character's aim view is on it moves
// in to aimDistance and looks past aimOffset (over the shoulder). Moves after the frame's updates.
// Switched off, it leaves the camera where it is; switched on again it carries on from the camera's
// current heading.
class ThirdPersonCamera : public Behaviour {
  public:
    Ref<Transform> target;                   // the character followed, default none
    Ref<ThirdPersonController> character;    // whose aim view it shows, default the target's
    float distance = 4.0f;                   // behind the target, metres, default 4
    float height = 1.5f;                     // above the target, metres, default 1.5
    Vector3 lookAtOffset{0.0f, 1.5f, 0.0f};  // looked-at point from the target, metres, default (0, 1.5, 0)
    float aimDistance = 2.0f;                // behind the target while aiming, metres, default 2
    Vector3 aimOffset{0.6f, 1.6f,
                      0.0f};       // shoulder point while aiming, orbit axes, metres, default (0.6, 1.6, 0)
    float sensitivity = 3.0f;      // degrees per unit of look axis, default 3
    float dragSensitivity = 0.2f;  // degrees per pixel of finger drag, default 0.2
    float minPitch = -20.0f;       // lowest look, degrees, default -20
    float maxPitch = 60.0f;        // highest look, degrees, default 60
    std::string lookXAxis = "Mouse X";  // turning axis, empty: none, default "Mouse X"
    std::string lookYAxis = "Mouse Y";  // tilting axis, empty: none, default "Mouse Y"
    float dragRegionStart = 0.5f;       // fraction of screen width right of which a drag turns, default 0.5

    static void describe(Describe<ThirdPersonCamera>& d);

    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }
    // Turns the orbit by degrees (also from code, such as a touch pad).
    void Turn(float yawDegrees, float pitchDegrees);

    void OnEnable() override;
    void LateUpdate() override;

  private:
    void readLook();
    bool aimingView();

    float yaw_ = 0.0f;
    float pitch_ = 10.0f;
};

}  // namespace engine
