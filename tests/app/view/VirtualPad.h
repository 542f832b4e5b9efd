#pragma once

#include <SDL.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace app::test {

// A game controller made in SDL itself (no device needed): attached, it is announced as a
// plugged-in pad; its sticks and buttons are set here and reach SDL's event queue.
class VirtualPad {
  public:
    VirtualPad() {
        // Events arrive whether or not a window has focus (there is none in these tests).
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            throw std::runtime_error(std::string("no controller support: ") + SDL_GetError());
        plug();
    }
    ~VirtualPad() {
        unplug();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    void plug() {
        if (joystick_ != nullptr) return;
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        index_ = SDL_JoystickAttachVirtualEx(&desc);
        if (index_ < 0) throw std::runtime_error(std::string("no virtual pad: ") + SDL_GetError());
        joystick_ = SDL_JoystickOpen(index_);
        instance_ = SDL_JoystickInstanceID(joystick_);
    }
    void unplug() {
        if (joystick_ == nullptr) return;
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == instance_) SDL_JoystickDetachVirtual(i);
    }
    bool plugged() const { return joystick_ != nullptr; }
    SDL_JoystickID instance() const { return instance_; }

    // value -32768..32767 as SDL reports it (y down).
    void axis(SDL_GameControllerAxis a, int value) {
        SDL_JoystickSetVirtualAxis(joystick_, a, static_cast<Sint16>(value));
        SDL_JoystickUpdate();
    }
    void button(SDL_GameControllerButton b, bool held) {
        SDL_JoystickSetVirtualButton(joystick_, b, held ? 1 : 0);
        SDL_JoystickUpdate();
    }

    // Every event SDL has for now, to the handler.
    static void pump(const std::function<void(const SDL_Event&)>& handle) {
        SDL_JoystickUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0) handle(e);
    }

  private:
    SDL_Joystick* joystick_ = nullptr;
    int index_ = -1;
    SDL_JoystickID instance_ = -1;
};

}  // namespace app::test
