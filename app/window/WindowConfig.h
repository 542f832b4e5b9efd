#pragma once

#include <string>

namespace app {

// How the game window opens.
struct WindowConfig {
    std::string title = "Ironshift";  // window title, default "Ironshift"
    int width = 1280;                 // client width in screen pixels, default 1280
    int height = 720;                 // client height in screen pixels, default 720
    bool resizable = true;            // user may resize, default true
    bool vsync = true;                // swap waits for the display, default true
    bool fullscreen = false;          // start fullscreen at desktop size, default false
    bool offscreen = false;           // force the display-less EGL driver, default false
    bool gles = false;                // OpenGL ES 3.0 even where desktop 3.3 core exists, default false
    bool followSettings = true;       // full screen and frame cap follow the player's settings, default true
};

}  // namespace app
