#pragma once

#include <string_view>

namespace engine {

class Application {
  public:
    // Asks the main loop to stop after this frame.
    static void Quit();
    // Opens an http or https address in the user's browser; anything else is refused with a log line.
    static void OpenURL(std::string_view url);
    // Frames per second the windowed loop aims for; -1 (default) follows the display.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace engine
