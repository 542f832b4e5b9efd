#pragma once

#include <string_view>

namespace engine {

class Application {
  public:
    // Asks the main loop to stop after this frame.
    static void Quit();
    // Opens an http or https address in the user's browser. A refused address, a missing launcher or
    // one that gives up later (no browser) writes one error line (the log file and standard error
    // too) and tells the player with a notice.
    static void OpenURL(std::string_view url);
    // The line and the notice for a link that was not opened.
    static void ReportUnopenedLink(std::string_view url, std::string_view why);
    // Frames per second the windowed loop aims for; -1 (default) follows the display.
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace engine
