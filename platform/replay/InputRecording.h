#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/input/InputEvent.h"
#include "platform/math/Vector2.h"

namespace engine {

// One thing from outside the game that a frame began with: a device's event, the screen's size, a
// press for the GUI pass, or the player's answer on the ad overlay.
struct ReplayEvent {
    enum class Kind { Input, Screen, GuiPress, AdAccept, AdClose, AdBanner, MouseAsTouch };
    Kind kind = Kind::Input;  // default Input
    InputEvent input;         // Input
    int width = 0;            // Screen: pixels
    int height = 0;           // Screen: pixels
    int index = 0;  // AdBanner: the banner's place among the ad service's banners; MouseAsTouch: 1 on
    Vector2 point;  // GuiPress: GUI pixels, origin top-left

    bool operator==(const ReplayEvent&) const = default;
};

struct RecordedFrame {
    int64_t deltaNs = 0;              // the frame's real time as the clock took it (after its cap)
    std::vector<ReplayEvent> events;  // in the order they came

    bool operator==(const RecordedFrame&) const = default;
};

// A run's input, frame by frame, with what else decides how the run goes: the Random seed, the
// clock's fixed step and cap, the scene it started in and the save it started from. A text file,
// one line per item, so a bug report can be read and cut by hand.
struct InputRecording {
    static constexpr int kVersion = 1;

    uint32_t seed = 1;                     // Random's, default 1
    std::string scene;                     // the scene the run started in, default none
    int64_t fixedDeltaNs = 20'000'000;     // the clock's fixed step, ns, default 0.02 s
    int64_t maximumDeltaNs = 333'333'333;  // the clock's cap on a frame, ns, default a third of a second
    std::vector<std::pair<std::string, int>> prefs;  // the save at the start, by key
    std::vector<RecordedFrame> frames;               // in order

    void write(std::ostream& out) const;
    // False with the reason when the file cannot be written.
    bool save(const std::string& path, std::string& error) const;
    // Nothing, and an error naming the file, line, frame and field, for a file that is not a whole
    // recording (damaged, cut short, of another version).
    static std::optional<InputRecording> read(std::istream& in, const std::string& fileName,
                                              std::string& error);
    static std::optional<InputRecording> load(const std::string& path, std::string& error);

    bool operator==(const InputRecording&) const = default;
};

}  // namespace engine
