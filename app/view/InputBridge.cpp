/*
 * Translates SDL keyboard, mouse and finger events into calls on the engine's input system, with
 * positions converted to game pixels by the caller's ScreenMapping. handle() sorts the events and
 * passes them to small helpers, which also note what is down in heldKeys_, heldButtons_ and
 * fingers_. releaseAll() depends on those records to let go of exactly what is held. A false
 * result means the event was not used here, which includes mouse events that SDL makes up from
 * touches.
 */
#include "app/view/InputBridge.h"

#include <SDL.h>

#include <algorithm>

#include "platform/input/InputSystem.h"

namespace app {

using engine::KeyCode;

// A motion is a difference, so it is scaled and its y sign flipped, with no origin or half-pixel
// shift. With an 800x600 window on a 1600x1200 drawable, a move of (3, 2) becomes (6, -4). The
// max() keeps a window size of 0 from dividing by zero.
engine::Vector2 ScreenMapping::toScreenMotion(float windowDx, float windowDy) const {
    const float sx = static_cast<float>(drawableWidth) / static_cast<float>(std::max(windowWidth, 1));
    const float sy = static_cast<float>(drawableHeight) / static_cast<float>(std::max(windowHeight, 1));
    return {windowDx * sx, -windowDy * sy};
}

// The half pixel is added before scaling, so the result is the middle of the window point's area.
// With an 800x600 window on a 1600x1200 drawable, the top-left point (0, 0) becomes (1, 1199).
engine::Vector2 ScreenMapping::toScreen(float windowX, float windowY) const {
    const float sx = static_cast<float>(drawableWidth) / static_cast<float>(std::max(windowWidth, 1));
    const float sy = static_cast<float>(drawableHeight) / static_cast<float>(std::max(windowHeight, 1));
    return {(windowX + 0.5f) * sx, static_cast<float>(drawableHeight) - (windowY + 0.5f) * sy};
}

InputBridge::InputBridge(engine::InputSystem& input) : input_(input) { input_.mouseAsTouch = true; }

// Letters, digits and F1 to F12 are mapped by their offset from the first of the run, so 'd' is
// KeyCode::A + 3. This needs the engine's codes to be consecutive in the same order as SDL's. The
// digit range covers the main row only; keypad digits have other SDL codes and end up as None.
KeyCode InputBridge::keyCodeFor(std::int32_t sdlKey) {
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sdlKey - SDLK_a));
    }
    if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sdlKey - SDLK_0));
    }
    if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sdlKey - SDLK_F1));
    }
    switch (sdlKey) {
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_ESCAPE:
            return KeyCode::Escape;  // the device's back key
        case SDLK_AC_BACK:
            return KeyCode::Escape;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        default:
            return KeyCode::None;
    }
}

int InputBridge::mouseButtonFor(std::uint8_t sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}

bool InputBridge::handle(const SDL_Event& event, const ScreenMapping& mapping) {
    const auto& w = mapping;
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is swallowed, so a key held down counts as one press.
            if (event.key.repeat != 0) return true;
            key(event.key.keysym.sym, event.type == SDL_KEYDOWN);
            return true;
        case SDL_MOUSEMOTION:
            // SDL also reports fingers as a mouse; the finger events carry them already.
            if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
            // The mode is asked for when the event is handled, so an event queued before a change
            // of mode is treated under the new one.
            if (SDL_GetRelativeMouseMode() == SDL_TRUE) {
                // A captured mouse has no place on screen, only motion (in game pixels, y up).
                input_.addMouseMotion(w.toScreenMotion(static_cast<float>(event.motion.xrel),
                                                       static_cast<float>(event.motion.yrel)));
                return true;
            }
            input_.setMousePosition(
                w.toScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (event.button.which == SDL_TOUCH_MOUSEID) return false;
            const bool captured = SDL_GetRelativeMouseMode() == SDL_TRUE;
            const engine::Vector2 at =
                w.toScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            // While the mouse is captured the click goes out without a position, since the event's
            // coordinates mean nothing then.
            mouseButton(event.button.button, captured ? std::nullopt : std::optional(at),
                        event.type == SDL_MOUSEBUTTONDOWN);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        // Fractions need only the drawable size, not the window size. SDL's y runs down, so it is
        // flipped: on a 1600x1200 drawable a touch at (0.25, 0.25) lands at (400, 900).
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            const engine::Vector2 at{event.tfinger.x * static_cast<float>(w.drawableWidth),
                                     (1.0f - event.tfinger.y) * static_cast<float>(w.drawableHeight)};
            if (event.type == SDL_FINGERDOWN) fingerDown(event.tfinger.fingerId, at);
            if (event.type == SDL_FINGERMOTION) fingerMove(event.tfinger.fingerId, at);
            if (event.type == SDL_FINGERUP) {
                // The finger is moved to where it left the glass before it is lifted, so the touch
                // ends at its final place even if no motion event reported it.
                fingerMove(event.tfinger.fingerId, at);
                fingerUp(event.tfinger.fingerId);
            }
            return true;
        }
        default:
            return false;
    }
}

// Keys the game has no code for are dropped before they are recorded, so heldKeys_ holds only
// codes that were also sent to the engine.
void InputBridge::key(std::int32_t sdlKey, bool held) {
    const KeyCode code = keyCodeFor(sdlKey);
    if (code == KeyCode::None) return;
    input_.setKey(code, held);
    if (held) {
        heldKeys_.insert(code);
    } else {
        heldKeys_.erase(code);
    }
}

// The position is set before the button, so a press or release takes effect where the pointer is
// now and not where it last moved. Buttons other than left, right and middle are ignored, position
// included.
void InputBridge::mouseButton(std::uint8_t sdlButton, std::optional<engine::Vector2> at, bool held) {
    const int button = mouseButtonFor(sdlButton);
    if (button < 0) return;
    if (at) input_.setMousePosition(*at);
    input_.setMouseButton(button, held);
    if (held) {
        heldButtons_.insert(button);
    } else {
        heldButtons_.erase(button);
    }
}

// Finds the lowest id from 1 up that no finger holds: with 1 and 3 taken it gives 2. Ids are
// therefore reused once a finger lifts, and stay small however large SDL's own finger ids are.
int InputBridge::freeFingerId() const {
    const auto taken = [this](int id) {
        return std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& e) { return e.second == id; });
    };
    int id = 1;  // 0 is the mouse
    while (taken(id)) ++id;
    return id;
}

// A finger already known keeps its id if a second down event arrives; it is just moved.
void InputBridge::fingerDown(std::int64_t finger, engine::Vector2 at) {
    if (fingers_.count(finger) == 0) fingers_[finger] = freeFingerId();
    input_.setTouch(fingers_[finger], at);
}

// A finger without an entry is ignored. This matters after releaseAll(): one still resting on the
// glass does nothing more until it is lifted and put down again.
void InputBridge::fingerMove(std::int64_t finger, engine::Vector2 at) {
    const auto it = fingers_.find(finger);
    if (it != fingers_.end()) input_.setTouch(it->second, at);
}

void InputBridge::fingerUp(std::int64_t finger) {
    const auto it = fingers_.find(finger);
    if (it == fingers_.end()) return;
    input_.liftTouch(it->second);
    fingers_.erase(it);
}

// Touches are cancelled here, not lifted as in fingerUp(), so the engine is told of an
// interruption and not of a finished tap. The records are emptied only after the loops that read
// them.
void InputBridge::releaseAll() {
    for (KeyCode code : heldKeys_) input_.setKey(code, false);
    for (int button : heldButtons_) input_.setMouseButton(button, false);
    for (const auto& entry : fingers_) input_.cancelTouch(entry.second);
    heldKeys_.clear();
    heldButtons_.clear();
    fingers_.clear();
}

}  // namespace app
