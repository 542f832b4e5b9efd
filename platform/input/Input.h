#pragma once

#include <string_view>
#include <vector>

#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"
#include "platform/math/Vector3.h"

namespace engine {

// The game's view of the current engine's input for this frame. Positions are pixels with the
// origin at the bottom-left corner of the screen.
class Input {
  public:
    static int touchCount();
    // Throws std::out_of_range for an index outside 0..touchCount()-1 (the calling handler stops).
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    static Vector3 mousePosition();          // z is 0
    static bool GetMouseButton(int button);  // 0 left, 1 right, 2 middle
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Whether the mouse is captured for play now (see InputSystem::cursorLocked): its motion turns
    // views, and its clicks are no touches.
    static bool cursorLocked();

    // "Horizontal", "Vertical", "Mouse X", "Mouse Y", "Throttle" and axes supplied by touch controls.
    static float GetAxis(std::string_view axis);
    static float GetAxisRaw(std::string_view axis);
    // "Jump", "Fire1", "Fire2".
    static bool GetButton(std::string_view button);
    static bool GetButtonDown(std::string_view button);
    static bool GetButtonUp(std::string_view button);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();

    // Device tilt in units of gravity: x right, y up the screen, z out of it; flat on its back is (0, 0, -1).
    static Vector3 acceleration();
};

}  // namespace engine
