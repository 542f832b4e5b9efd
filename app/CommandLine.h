#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

struct CommandLine {
    bool headless = false;
    std::string scene;        // empty: the first scene of the build list
    std::string prefsPath;    // empty: the user's data directory
    std::string logPath;      // empty: the user's data directory
    std::string contentRoot;  // empty: the content folder the game was built with
    std::string screenshot;
    unsigned seed = 1;
    int frames = -1;      // how many frames; headless with seconds unset -1 means 600, windowed no end
    double seconds = -1;  // headless: how long, in game seconds
    int fpsCap = -1;      // windowed frames per second: -1 the display's refresh (vsync), 0 uncapped
    bool help = false;

    // Reads argv; on a bad argument returns nothing and sets error.
    static std::optional<CommandLine> parse(const std::vector<std::string>& args, std::string& error);
    static const char* usage();
};

}  // namespace app
