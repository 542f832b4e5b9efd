#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/HeadlessLoop.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto options = app::CommandLine::parse(args, error);
    if (!options) {
        std::fprintf(stderr, "ironshift: %s\n%s", error.c_str(), app::CommandLine::usage());
        return 2;
    }
    if (options->help) {
        std::printf("%s", app::CommandLine::usage());
        return 0;
    }
    if (!options->headless)
        std::printf(
            "ironshift: the game window is not built yet; running the headless loop on the first scene\n");
    return app::runHeadless(*options);
}
