#pragma once

#include <cstdint>
#include <map>

#include "platform/input/Gamepad.h"

union SDL_Event;
struct _SDL_GameController;

namespace engine {
class InputSystem;
}

namespace app {

// Feeds SDL's game controllers to the engine's pads: each controller plugged in (at start or
// during play) is opened and becomes a pad under its SDL instance id; one pulled out lets go of all
// it held. Sticks arrive with y down and go on with y up.
class GamepadBridge {
  public:
    explicit GamepadBridge(engine::InputSystem& input);
    ~GamepadBridge();
    GamepadBridge(const GamepadBridge&) = delete;
    GamepadBridge& operator=(const GamepadBridge&) = delete;

    // True when the event was a controller event the bridge used.
    bool handle(const SDL_Event& event);
    // Lets go of every stick and button (the window lost focus: SDL stops reporting the pads);
    // the pads stay plugged in.
    void releaseAll();
    int openPads() const { return static_cast<int>(pads_.size()); }
    // False when SDL could not start its controller support (then no pad is ever seen).
    bool available() const { return started_; }

    // The engine's pad axis or button for SDL's; Count for ones the game does not use.
    static engine::PadAxis axisFor(std::uint8_t sdlAxis);
    static engine::PadButton buttonFor(std::uint8_t sdlButton);
    // SDL's raw axis value (-32768..32767) as -1..1, y turned to point up.
    static float axisValue(std::uint8_t sdlAxis, std::int16_t raw);

  private:
    void open(int deviceIndex);
    void close(std::int32_t instance);

    engine::InputSystem& input_;
    bool started_ = false;
    std::map<std::int32_t, _SDL_GameController*> pads_;  // by SDL instance id
};

}  // namespace app
