/*
 * Turns the argument list into one CommandLine, or into an error text and no value. parse() walks
 * the arguments once from left to right, each option filling its own field, and stops at the first
 * bad one. Checks on combinations wait until the loop has ended, so the order of options on the
 * line does not matter to them. A repeated option overwrites the earlier value, and fields that no
 * option touched keep the defaults of the struct.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace app {

namespace {
template <class T>
bool number(const std::string& text, T& out) {
    // from_chars stops at the first character it cannot use, so the end check is what refuses
    // "12x". Leading spaces and a plus sign are refused too, as are a minus sign for an unsigned
    // type and a value too large for T.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}
// Game time is counted in whole frames; a day is far beyond any run and far below where the count
// would wrap.
constexpr double kMaxSeconds = 86400;
}  // namespace

const char* CommandLine::usage() {
    return "usage: ironshift [--headless] [--scene NAME] [--prefs PATH] [--log PATH] [--content DIR]\n"
           "                 [--seed N] [--frames N] [--seconds S] [--screenshot FILE] [--fps N] [--gles]\n"
           "                 [--record FILE | --replay FILE]\n"
           "  --fps N   windowed frames per second (default: the display's refresh; 0: uncapped)\n";
}

std::optional<CommandLine> CommandLine::parse(const std::vector<std::string>& args, std::string& error) {
    CommandLine cl;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves i on to the value, so the loop does not read it as an option. The next argument is
        // taken whatever it looks like: "--log --gles" makes --gles the log path.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        // An empty name or path would quietly fall back to the default one: the real content or
        // the player's own save.
        auto nonEmpty = [&](std::string& out) {
            if (!value(out)) return false;
            if (out.empty()) error = a + " needs a value, not an empty text";
            return !out.empty();
        };
        std::string text;
        if (a == "--headless") {
            cl.headless = true;
        } else if (a == "--gles") {
            cl.gles = true;
        } else if (a == "--help" || a == "-h") {
            cl.help = true;
        } else if (a == "--scene") {
            if (!nonEmpty(cl.scene)) return std::nullopt;
        } else if (a == "--prefs") {
            if (!nonEmpty(cl.prefsPath)) return std::nullopt;
        } else if (a == "--log") {
            if (!nonEmpty(cl.logPath)) return std::nullopt;
        } else if (a == "--content") {
            if (!nonEmpty(cl.contentRoot)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(cl.screenshot)) return std::nullopt;
        } else if (a == "--seed") {
            // A missing value is reported with this text as well, since it replaces the one
            // value() wrote.
            if (!value(text) || !number(text, cl.seed))
                return error = "--seed takes a whole number", std::nullopt;
            cl.seedGiven = true;
        } else if (a == "--record") {
            if (!nonEmpty(cl.recordPath)) return std::nullopt;
        } else if (a == "--replay") {
            if (!nonEmpty(cl.replayPath)) return std::nullopt;
        } else if (a == "--frames") {
            // A negative count is refused, so -1 in the field still means that the option was not
            // given.
            if (!value(text) || !number(text, cl.frames) || cl.frames < 0)
                return error = "--frames takes a whole number", std::nullopt;
        } else if (a == "--fps") {
            if (!value(text) || !number(text, cl.fpsCap) || cl.fpsCap < 0)
                return error = "--fps takes a whole number of frames per second (0: no cap)", std::nullopt;
        } else if (a == "--seconds") {
            // from_chars also reads "inf" and "nan"; NaN would pass both range comparisons, so
            // isfinite() has to catch it.
            if (!value(text) || !number(text, cl.seconds) || !std::isfinite(cl.seconds) || cl.seconds <= 0 ||
                cl.seconds > kMaxSeconds)
                return error = "--seconds takes a number of seconds above 0, at most 86400", std::nullopt;
        } else {
            error = "unknown argument " + a;
            return std::nullopt;
        }
    }
    // A replay starts as its recording did: its own seed and scene, and no save of the player's.
    if (!cl.replayPath.empty()) {
        if (!cl.recordPath.empty()) return error = "--record and --replay cannot go together", std::nullopt;
        if (cl.seedGiven)
            return error = "--replay takes the seed from its recording; leave out --seed", std::nullopt;
        if (!cl.scene.empty())
            return error = "--replay starts in its recording's scene; leave out --scene", std::nullopt;
        if (!cl.screenshot.empty()) return error = "--replay cannot take --screenshot", std::nullopt;
    }
    if (!cl.recordPath.empty() && !cl.screenshot.empty())
        return error = "--record cannot take --screenshot", std::nullopt;
    return cl;
}

}  // namespace app
