#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

struct CommandLine {
    bool headless = false;
    bool gles = false;        // windowed: draw through an OpenGL ES 3.0 context, as a phone would
    std::string scene;        // empty: the first scene of the build list
    std::string prefsPath;    // empty: the user's data directory
    std::string logPath;      // empty: the user's data directory
    std::string contentRoot;  // empty: the installed content beside the program, else the source tree's
    std::string screenshot;
    unsigned seed = 1;
    int frames = -1;      // how many frames; headless with seconds unset -1 means 600, windowed no end
    double seconds = -1;  // headless: how long, in game seconds
    int fpsCap = -1;      // windowed frames per second: -1 the display's refresh (vsync), 0 uncapped
    bool help = false;
    std::string recordPath;  // write the run's input here
    std::string replayPath;  // play this recording instead of the devices
    bool seedGiven = false;  // --seed was on the line

    // Reads argv; on a bad argument returns nothing and sets error.
    static std::optional<CommandLine> parse(const std::vector<std::string>& args, std::string& error);
    static const char* usage();
};

}  // namespace app
