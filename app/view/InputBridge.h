#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>

#include "platform/input/KeyCode.h"
#include "platform/math/Vector2.h"

union SDL_Event;

namespace engine {
class InputSystem;
}

namespace app {

// How window coordinates map to the game's screen pixels (origin bottom-left, y up).
struct ScreenMapping {
    int windowWidth = 1;    // window size in screen coordinates, default 1
    int windowHeight = 1;   // default 1
    int drawableWidth = 1;  // drawable size in framebuffer pixels (the game's screen), default 1
    int drawableHeight = 1;

    // A window point (top-left origin) in game screen pixels, at the centre of its pixel.
    engine::Vector2 toScreen(float windowX, float windowY) const;
    // A motion in window coordinates (y down) in game screen pixels (y up).
    engine::Vector2 toScreenMotion(float windowDx, float windowDy) const;
};

// Feeds SDL's mouse, finger and keyboard events to the engine's input: the mouse is finger 0 (and
// the mouse buttons), each SDL finger gets its own id from 1 up, keys map to key codes. While SDL
// holds the mouse in relative mode only its motion is fed, never a position.
class InputBridge {
  public:
    explicit InputBridge(engine::InputSystem& input);

    // True when the event was an input event the bridge used.
    bool handle(const SDL_Event& event, const ScreenMapping& mapping);
    // Lets go of every key, button and finger (the window lost focus: their releases never come).
    void releaseAll();

    // The game's key for an SDL key code; KeyCode::None for keys the game does not know.
    static engine::KeyCode keyCodeFor(std::int32_t sdlKey);
    // The game's mouse button index (0 left, 1 right, 2 middle) for an SDL button, or -1.
    static int mouseButtonFor(std::uint8_t sdlButton);

  private:
    void key(std::int32_t sdlKey, bool held);
    // at: where the pointer is, none for a captured mouse.
    void mouseButton(std::uint8_t sdlButton, std::optional<engine::Vector2> at, bool held);
    void fingerDown(std::int64_t finger, engine::Vector2 at);
    void fingerMove(std::int64_t finger, engine::Vector2 at);
    void fingerUp(std::int64_t finger);
    int freeFingerId() const;

    engine::InputSystem& input_;
    std::set<engine::KeyCode> heldKeys_;
    std::set<int> heldButtons_;
    std::map<std::int64_t, int> fingers_;  // SDL finger id -> game finger id
};

}  // namespace app
