/*
 * Forwards static calls to the InputSystem of the current engine and keeps no state of its own, so
 * an engine must be current when they are made. The system is looked up anew on each call, which
 * lets the answers follow a change of engine.
 */
#include "platform/input/Input.h"

#include <stdexcept>
#include <string>

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"

namespace engine {

namespace {
InputSystem& input() { return Engine::current().system<InputSystem>(); }
}  // namespace

int Input::touchCount() { return static_cast<int>(input().touches().size()); }

// With two touches, indices 0 and 1 are valid; with none, even 0 throws.
Touch Input::GetTouch(int index) {
    const auto& touches = input().touches();
    if (index < 0 || index >= static_cast<int>(touches.size()))
        throw std::out_of_range("Input.GetTouch(" + std::to_string(index) + "): there are " +
                                std::to_string(touches.size()) + " touches");
    return touches[static_cast<std::size_t>(index)];
}

// The system rebuilds its touches at each frame's start, so copy a Touch to keep it longer.
const std::vector<Touch>& Input::touches() { return input().touches(); }

Vector3 Input::mousePosition() { return Vector3(input().mousePosition()); }
bool Input::GetMouseButton(int button) { return input().mouseButton(button); }
bool Input::GetMouseButtonDown(int button) { return input().mouseButtonDown(button); }
bool Input::GetMouseButtonUp(int button) { return input().mouseButtonUp(button); }
bool Input::cursorLocked() { return input().cursorLocked(); }

float Input::GetAxis(std::string_view axis) { return input().axis(axis); }
// Skips the smoothing of key-driven axes: a held key reads 1 or -1 at once.
float Input::GetAxisRaw(std::string_view axis) { return input().axisRaw(axis); }
// An unknown name reads false and is logged once.
bool Input::GetButton(std::string_view button) { return input().button(button); }
bool Input::GetButtonDown(std::string_view button) { return input().buttonDown(button); }
bool Input::GetButtonUp(std::string_view button) { return input().buttonUp(button); }

bool Input::GetKey(KeyCode key) { return input().key(key); }
bool Input::GetKeyDown(KeyCode key) { return input().keyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return input().keyUp(key); }
bool Input::anyKey() { return input().anyKey(); }
bool Input::anyKeyDown() { return input().anyKeyDown(); }

Vector3 Input::acceleration() { return input().acceleration(); }

}  // namespace engine
