/*
 * Turns SDL controller events into pad state on the engine's input system. handle() is the entry
 * point: a device-added event opens a controller and records it in pads_ under its instance id,
 * and axis and button events are passed on under that same id once translated to the engine's
 * names. A removal event, or the destructor, disconnects the pad from the engine and closes its
 * handle. pads_ decides which controllers count: motion and presses from an id not in it change
 * nothing.
 */
#include "app/view/GamepadBridge.h"

#include <SDL.h>

#include <algorithm>

#include "platform/input/InputSystem.h"

namespace app {

using engine::PadAxis;
using engine::PadButton;

// Holds the input system by reference and uses it again in the destructor, so the input system
// must outlive the bridge.
GamepadBridge::GamepadBridge(engine::InputSystem& input) : input_(input) {
    started_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // SDL reports the controllers already plugged in as added events on the next pump.
}

// Each pad is disconnected from the engine and its handle closed while the controller subsystem is
// still up, so the quit comes last. It runs only if the init succeeded, because SDL counts inits
// and quits in pairs.
GamepadBridge::~GamepadBridge() {
    for (const auto& [instance, pad] : pads_) {
        input_.setPadConnected(instance, false);
        SDL_GameControllerClose(pad);
    }
    pads_.clear();
    if (started_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

PadAxis GamepadBridge::axisFor(std::uint8_t sdlAxis) {
    switch (sdlAxis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return PadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY:
            return PadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return PadAxis::RightX;
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return PadAxis::RightY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return PadAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return PadAxis::RightTrigger;
        // Count stands for "no such axis"; handle() tests for it and drops the event, so it never
        // reaches the engine as an index.
        default:
            return PadAxis::Count;
    }
}

PadButton GamepadBridge::buttonFor(std::uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_CONTROLLER_BUTTON_A:
            return PadButton::South;
        case SDL_CONTROLLER_BUTTON_B:
            return PadButton::East;
        case SDL_CONTROLLER_BUTTON_X:
            return PadButton::West;
        case SDL_CONTROLLER_BUTTON_Y:
            return PadButton::North;
        case SDL_CONTROLLER_BUTTON_BACK:
            return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE:
            return PadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START:
            return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return PadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return PadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return PadButton::DpadRight;
        default:
            return PadButton::Count;
    }
}

// A signed 16-bit range is lopsided: 32767 gives exactly 1, but -32768 / 32767 falls just below
// -1, hence the clamp. Only the two stick y axes change sign, so a left stick pushed fully up
// (-32768) comes out as 1, while triggers keep SDL's sign.
float GamepadBridge::axisValue(std::uint8_t sdlAxis, std::int16_t raw) {
    const float v = std::max(static_cast<float>(raw) / 32767.0f, -1.0f);
    const bool yAxis = sdlAxis == SDL_CONTROLLER_AXIS_LEFTY || sdlAxis == SDL_CONTROLLER_AXIS_RIGHTY;
    return yAxis ? -v : v;
}

// Writes a neutral value to each axis and button index of each open pad, whether or not it was in
// use, so no record of what is held is needed. pads_ is left alone, and later events from these
// pads still get through.
void GamepadBridge::releaseAll() {
    for (const auto& entry : pads_) {
        for (int a = 0; a < engine::kPadAxisCount; ++a)
            input_.setPadAxis(entry.first, static_cast<PadAxis>(a), 0.0f);
        for (int b = 0; b < engine::kPadButtonCount; ++b)
            input_.setPadButton(entry.first, static_cast<PadButton>(b), false);
    }
}

// Takes SDL's device index, which is only good for opening; later events name the pad by its
// instance id, so that is read from the opened handle and used as the key.
void GamepadBridge::open(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (pad == nullptr) return;
    const SDL_JoystickID instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    // SDL may announce a pad twice (at start-up and as a hot-plug); it is one pad.
    if (pads_.count(instance) != 0) {
        // SDL counts opens of the same controller, so this close gives back only the extra open
        // made above and the handle stored in pads_ stays valid.
        SDL_GameControllerClose(pad);
        return;
    }
    pads_[instance] = pad;
    input_.setPadConnected(instance, true);
}

// An id that was never opened, or is already closed, is ignored. The entry is erased last because
// the iterator still supplies the handle to close.
void GamepadBridge::close(std::int32_t instance) {
    const auto it = pads_.find(instance);
    if (it == pads_.end()) return;
    input_.setPadConnected(instance, false);
    SDL_GameControllerClose(it->second);
    pads_.erase(it);
}

bool GamepadBridge::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            open(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            close(event.cdevice.which);
            return true;
        case SDL_CONTROLLERAXISMOTION: {
            // An event from a pad that is not open is still reported as used, so the caller does
            // not look for another taker, but the engine sees nothing of it.
            if (pads_.count(event.caxis.which) == 0) return true;
            const PadAxis axis = axisFor(event.caxis.axis);
            if (axis != PadAxis::Count)
                input_.setPadAxis(event.caxis.which, axis, axisValue(event.caxis.axis, event.caxis.value));
            return true;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            if (pads_.count(event.cbutton.which) == 0) return true;
            const PadButton button = buttonFor(event.cbutton.button);
            if (button != PadButton::Count)
                input_.setPadButton(event.cbutton.which, button, event.cbutton.state == SDL_PRESSED);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace app
