/*
 * Parses the arguments, settles the cases that need no game loop, then returns the exit code of
 * the headless or windowed loop.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessLoop.h"
#include "app/WindowedLoop.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = app::CommandLine::parse(args, error);
    if (!options) {
        std::fprintf(stderr, "ironshift: %s\n%s", error.c_str(), app::CommandLine::usage());
        return 2;
    }
    // Tested before the option conflict below, so asking for help succeeds even alongside options
    // that clash.
    if (options->help) {
        std::printf("%s", app::CommandLine::usage());
        return 0;
    }
    if (options->headless && !options->screenshot.empty()) {
        std::fprintf(stderr, "ironshift: --screenshot needs the window; leave out --headless\n%s",
                     app::CommandLine::usage());
        return 2;
    }
    return options->headless ? app::runHeadless(*options) : app::runWindowed(*options);
}
