#pragma once

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

namespace engine {

class ThirdPersonController;

// Orbits its object (a camera) around a followed character: kept at distance behind and height above
// the character, looking at the character's position plus lookAtOffset. While the character's aim view
// is on it moves in to aimDistance and looks past aimOffset (over the shoulder). Moves after the
// frame's updates, and not at all while time stands still.
//
// It asks for the mouse to be captured for play and turns with the mouse's motion while it is (the
// engine releases it for panels, dialogs and Alt); a finger dragged where no UI element took it turns
// it too. Sphere casts toward the wanted place keep it in front of walls: it comes in at once and
// eases back out once the way is clear. Switched off, it leaves the camera where
// it is; switched on again it carries on from the camera's current heading. The casts run from the
// looked-at point to the boom's root (above the character, or its shoulder) and on along the boom, so
// with a wall at its back the view looks down over the character instead of from inside it.
class ThirdPersonCamera : public Behaviour {
  public:
    Ref<Transform> target;                   // the character followed, default none
    Ref<ThirdPersonController> character;    // whose aim view it shows, default the target's
    float distance = 4.0f;                   // behind the target, metres, default 4
    float height = 1.5f;                     // above the target, metres, default 1.5
    Vector3 lookAtOffset{0.0f, 1.5f, 0.0f};  // looked-at point from the target, metres, default (0, 1.5, 0)
    float aimDistance = 2.0f;                // behind the target while aiming, metres, default 2
    Vector3 aimOffset{0.6f, 1.6f,
                      0.0f};        // shoulder point while aiming, orbit axes, metres, default (0.6, 1.6, 0)
    bool captureMouse = true;       // asks for the mouse captured; mouse look only while it is, default true
    float degreesPerPixel = 0.15f;  // mouse look, degrees of turn per pixel of motion, default 0.15
    float dragSensitivity = 0.2f;   // degrees per pixel of finger drag, default 0.2
    float minPitch = -20.0f;        // lowest look, degrees, default -20
    float maxPitch = 60.0f;         // highest look, degrees, default 60
    std::string lookXAxis = "Mouse X";  // turning axis, empty: none, default "Mouse X"
    std::string lookYAxis = "Mouse Y";  // tilting axis, empty: none, default "Mouse Y"
    float collisionRadius = 0.3f;  // room kept between the camera and walls, metres; 0: none, default 0.3
    float easeOutTime = 0.3f;      // seconds to ease most of the way back out after a wall, default 0.3

    static void describe(Describe<ThirdPersonCamera>& d);

    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }
    // Turns the orbit by degrees (also from code, such as a touch pad).
    void Turn(float yawDegrees, float pitchDegrees);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    // Follows the look fingers; turns the orbit only when turn is set.
    void readLook(bool turn);
    float mouseLook(const std::string& axis) const;
    bool aimingView();
    // How far a sphere of the collision radius goes from `from` along `along` before a wall, up to length.
    float clearance(Vector3 from, Vector3 along, float length) const;
    // Where the camera goes, clear of walls, after dt seconds: from pivot up to the boom's root, then
    // along the boom toward wanted.
    Vector3 clearOfWalls(Vector3 pivot, Vector3 root, Vector3 wanted, float dt);

    float yaw_ = 0.0f;
    float pitch_ = 10.0f;
    float reach_ = -1.0f;           // distance from the pivot it is at now; below 0: not placed yet
    std::vector<int> lookFingers_;  // fingers that went down away from the UI
};

}  // namespace engine
