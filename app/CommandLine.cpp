#include "app/CommandLine.h"

#include <charconv>

namespace app {

namespace {
template <class T>
bool number(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}
}  // namespace

const char* CommandLine::usage() {
    return "usage: ironshift [--headless] [--scene NAME] [--prefs PATH] [--log PATH] [--content DIR]\n"
           "                 [--seed N] [--frames N] [--seconds S] [--screenshot FILE] [--fps N]\n";
}

std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--scene") {
            if (!value(cl.scene)) return std::nullopt;
        } else if (a == "--prefs") {
            if (!value(cl.prefsPath)) return std::nullopt;
        } else if (a == "--log") {
            if (!value(cl.logPath)) return std::nullopt;
        } else if (a == "--content") {
            if (!value(cl.contentRoot)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(cl.screenshot)) return std::nullopt;
        } else if (a == "--seed") {
            if (!value(text) || !number(text, cl.seed))
                return error = "--seed takes a whole number", std::nullopt;
        } else if (a == "--frames") {
            if (!value(text) || !number(text, cl.frames) || cl.frames < 0)
                return error = "--frames takes a whole number", std::nullopt;
        } else if (a == "--fps") {
            if (!value(text) || !number(text, cl.fpsCap) || cl.fpsCap < 0)
                return error = "--fps takes a whole number of frames per second (0: no cap)", std::nullopt;
        } else if (a == "--seconds") {
            if (!value(text) || !number(text, cl.seconds) || cl.seconds < 0)
                return error = "--seconds takes a number of seconds", std::nullopt;
        } else {
            error = "unknown argument " + a;
            return std::nullopt;
        }
    }
    return cl;
}

}  // namespace app
