/*
 * Turns a recorded run into a text file of one item per line, and back. Writing puts out a header
 * in a fixed order, then a line for each frame followed by the lines of its events, and last an
 * end line that repeats the frame count. Reading walks the same order with one Reader, which holds
 * the current line, its words and the first error; the first check that fails ends the read with
 * that error. An event line starts with a tag that the writing and the reading function both spell
 * out, so a change to one needs the same change in the other.
 */
#include "platform/replay/InputRecording.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>
#include <string_view>

namespace engine {

namespace {

constexpr std::string_view kMagic = "ironshift input recording";

// Shortest text that reads back as the same float, so a replay feeds the very values recorded.
std::string number(float v) {
    // The shortest form of a float fits well inside 32 characters, so the "0" fallback is only a
    // guard. 0.1f comes out as 0.1, not as a long decimal expansion.
    char text[32];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, v);
    return ec == std::errc() ? std::string(text, end) : "0";
}

const char* upDown(bool held) { return held ? "down" : "up"; }

// Device events sit one level deeper than the rest: the first switch writes the other kinds and
// returns, and only Input breaks out to the second switch, on the device event's own kind. The
// order of the values on a line is the order in which readEvent takes them by index.
void writeEvent(std::ostream& out, const ReplayEvent& e) {
    using K = InputEvent::Kind;
    const InputEvent& i = e.input;
    switch (e.kind) {
        case ReplayEvent::Kind::Screen:
            out << "screen " << e.width << ' ' << e.height << '\n';
            return;
        case ReplayEvent::Kind::GuiPress:
            out << "gui-press " << number(e.point.x) << ' ' << number(e.point.y) << '\n';
            return;
        case ReplayEvent::Kind::AdAccept:
            out << "ad accept\n";
            return;
        case ReplayEvent::Kind::AdClose:
            out << "ad close\n";
            return;
        case ReplayEvent::Kind::AdBanner:
            out << "ad banner " << e.index << '\n';
            return;
        case ReplayEvent::Kind::MouseAsTouch:
            out << "mouse-as-touch " << (e.index != 0 ? "on" : "off") << '\n';
            return;
        case ReplayEvent::Kind::Input:
            break;
    }
    switch (i.kind) {
        case K::Key:
            // Keys, axes and pad buttons go out by name, which the reader turns back through the
            // same EnumNames table.
            out << "key " << EnumNames<KeyCode>::nameOf(i.key) << ' ' << upDown(i.held) << '\n';
            return;
        case K::MouseButton:
            out << "mouse-button " << i.id << ' ' << upDown(i.held) << '\n';
            return;
        case K::MousePosition:
            out << "mouse-at " << number(i.value.x) << ' ' << number(i.value.y) << '\n';
            return;
        case K::MouseMotion:
            out << "mouse-motion " << number(i.value.x) << ' ' << number(i.value.y) << '\n';
            return;
        case K::Touch:
            out << "touch " << i.id << ' ' << number(i.value.x) << ' ' << number(i.value.y) << '\n';
            return;
        case K::LiftTouch:
            out << "lift " << i.id << '\n';
            return;
        case K::CancelTouch:
            out << "cancel " << i.id << '\n';
            return;
        case K::Tilt:
            out << "tilt " << number(i.value.x) << ' ' << number(i.value.y) << ' ' << number(i.value.z)
                << '\n';
            return;
        case K::PadConnected:
            out << "pad " << i.id << ' ' << (i.held ? "plugged" : "unplugged") << '\n';
            return;
        case K::PadAxis:
            out << "pad-axis " << i.id << ' ' << EnumNames<PadAxis>::nameOf(i.padAxis) << ' '
                << number(i.value.x) << '\n';
            return;
        case K::PadButton:
            out << "pad-button " << i.id << ' ' << EnumNames<PadButton>::nameOf(i.padButton) << ' '
                << upDown(i.held) << '\n';
            return;
    }
}

// Reads one file line by line; the first problem is kept, worded with where it is.
class Reader {
  public:
    // Keeps references to both the stream and the file name, so both must outlive the reader.
    Reader(std::istream& in, const std::string& file) : in_(in), file_(file) {}

    // Moves to the next line and replaces the words of the last one, so an index or a reference
    // into words() means something else after this call. False means the input ran out, which the
    // caller has to report through failAtEnd.
    bool next() {
        if (!std::getline(in_, line_)) return false;
        ++lineNumber_;
        // A file saved with Windows line ends leaves a '\r' here. Splitting into words would drop
        // it, but restAfter cuts from the raw line, so a scene name or key would keep it at its
        // end.
        if (!line_.empty() && line_.back() == '\r') line_.pop_back();
        words_.clear();
        std::istringstream split(line_);
        std::string w;
        while (split >> w) words_.push_back(w);
        return true;
    }
    const std::vector<std::string>& words() const { return words_; }
    const std::string& line() const { return line_; }
    // What follows the first n words, spaces kept (a key or scene name may hold spaces).
    std::string restAfter(std::size_t n) const {
        // Each turn skips the spaces before a word and then the word itself, leaving `at` on the
        // space behind it. For "pref 5 best score" and n = 2, `at` goes to 4, then to 6, and the
        // text from 7 on is "best score". A line that ends before that space gives an empty
        // string.
        std::size_t at = 0;
        for (std::size_t i = 0; i < n; ++i) {
            at = line_.find_first_not_of(' ', at);
            at = line_.find(' ', at);
            if (at == std::string::npos) return "";
        }
        return line_.substr(at + 1);
    }

    // Only the first failure counts, as later ones may just follow from it. The message reads
    // file:line: place: field: reason, where the place is "header" until the first frame line sets
    // it.
    void fail(const std::string& field, const std::string& why) {
        if (!error_.empty()) return;
        error_ =
            file_ + ":" + std::to_string(lineNumber_) + ": " + where_ + ": field '" + field + "': " + why;
    }
    // For input that ran out: there is no line to point at, so the message has the file name only.
    void failAtEnd(const std::string& why) {
        if (error_.empty()) error_ = file_ + ": " + why;
    }
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    void setWhere(std::string where) { where_ = std::move(where); }

    // Word i as a number of type T; a failure names the field.
    template <class T>
    bool whole(std::size_t i, const std::string& field, T& out) {
        // The comma runs fail first and then yields false, so recording the error and returning
        // fit in one statement. The other checks here use the same form.
        if (i >= words_.size()) return fail(field, "missing"), false;
        const std::string& w = words_[i];
        const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
        // The whole word must be used up, so "12x" is refused though from_chars reads 12 from it.
        // The type of `out` sets the range: for the 32-bit unsigned seed, both -1 and 5000000000
        // fail.
        if (ec != std::errc() || end != w.data() + w.size())
            return fail(field, "'" + w + "' is not a whole number"), false;
        return true;
    }
    bool real(std::size_t i, const std::string& field, float& out) {
        if (i >= words_.size()) return fail(field, "missing"), false;
        const std::string& w = words_[i];
        const auto [end, ec] = std::from_chars(w.data(), w.data() + w.size(), out);
        // from_chars accepts "inf" and "nan" as floats, so the finite test is what keeps them out
        // of positions and axis values.
        if (ec != std::errc() || end != w.data() + w.size() || !std::isfinite(out))
            return fail(field, "'" + w + "' is not a number"), false;
        return true;
    }
    // Reads a two-way word into a bool. The defaults suit keys and buttons; pads pass
    // plugged/unplugged and mouse-as-touch passes on/off. Other words, also in another letter
    // case, fail and leave `out` as it was.
    bool held(std::size_t i, const std::string& field, bool& out, const char* yes = "down",
              const char* no = "up") {
        if (i >= words_.size()) return fail(field, "missing"), false;
        if (words_[i] == yes) return out = true, true;
        if (words_[i] == no) return out = false, true;
        return fail(field, "'" + words_[i] + "' is neither " + yes + " nor " + no), false;
    }
    template <class E>
    bool named(std::size_t i, const std::string& field, E& out) {
        if (i >= words_.size()) return fail(field, "missing"), false;
        if (EnumNames<E>::parse(words_[i], out)) return true;
        return fail(field, "no " + EnumNames<E>::typeName() + " named '" + words_[i] + "'"), false;
    }
    // The count includes the tag, so "lift 2" has two words. Running it before the value checks
    // means surplus words are refused instead of being silently ignored.
    bool count(std::size_t n) {
        if (words_.size() == n) return true;
        fail(words_.empty() ? "line" : words_[0], words_.size() < n ? "too few values" : "too many values");
        return false;
    }

  private:
    std::istream& in_;
    // A reference, not a copy: the caller's string has to stay alive as long as the reader.
    const std::string& file_;
    std::string line_;
    std::vector<std::string> words_;
    int lineNumber_ = 0;
    std::string where_ = "header";
    std::string error_;
};

// The event on the reader's line; false (with the reader's error) when it is not one.
bool readEvent(Reader& r, ReplayEvent& e) {
    using K = InputEvent::Kind;
    const auto& w = r.words();
    // Needs at least one word on the line; read skips blank lines before it calls this.
    const std::string& tag = w[0];
    InputEvent& i = e.input;
    e.kind = ReplayEvent::Kind::Input;
    // Fills only x and y of the device event's value. Tilt reads z on its own, and a GUI press
    // can't use this because its point lives in the ReplayEvent itself.
    auto vec2 = [&](std::size_t at, const char* fx, const char* fy) {
        return r.real(at, fx, i.value.x) && r.real(at + 1, fy, i.value.y);
    };
    if (tag == "key") {
        i.kind = K::Key;
        return r.count(3) && r.named(1, "key", i.key) && r.held(2, "state", i.held);
    }
    if (tag == "mouse-button") {
        i.kind = K::MouseButton;
        return r.count(3) && r.whole(1, "button", i.id) && r.held(2, "state", i.held);
    }
    if (tag == "mouse-at" || tag == "mouse-motion") {
        i.kind = tag == "mouse-at" ? K::MousePosition : K::MouseMotion;
        return r.count(3) && vec2(1, "x", "y");
    }
    if (tag == "touch") {
        i.kind = K::Touch;
        return r.count(4) && r.whole(1, "finger", i.id) && vec2(2, "x", "y");
    }
    if (tag == "lift" || tag == "cancel") {
        i.kind = tag == "lift" ? K::LiftTouch : K::CancelTouch;
        return r.count(2) && r.whole(1, "finger", i.id);
    }
    if (tag == "tilt") {
        i.kind = K::Tilt;
        return r.count(4) && vec2(1, "x", "y") && r.real(3, "z", i.value.z);
    }
    if (tag == "pad") {
        i.kind = K::PadConnected;
        return r.count(3) && r.whole(1, "pad", i.id) && r.held(2, "state", i.held, "plugged", "unplugged");
    }
    if (tag == "pad-axis") {
        i.kind = K::PadAxis;
        return r.count(4) && r.whole(1, "pad", i.id) && r.named(2, "axis", i.padAxis) &&
               r.real(3, "value", i.value.x);
    }
    if (tag == "pad-button") {
        i.kind = K::PadButton;
        return r.count(4) && r.whole(1, "pad", i.id) && r.named(2, "button", i.padButton) &&
               r.held(3, "state", i.held);
    }
    if (tag == "screen") {
        e.kind = ReplayEvent::Kind::Screen;
        if (!(r.count(3) && r.whole(1, "width", e.width) && r.whole(2, "height", e.height))) return false;
        // The line has already parsed as two whole numbers, so this catches sizes such as 0 or
        // -720 that no screen can have.
        if (e.width <= 0 || e.height <= 0) return r.fail("screen", "a size must be above 0"), false;
        return true;
    }
    if (tag == "mouse-as-touch") {
        e.kind = ReplayEvent::Kind::MouseAsTouch;
        bool on = false;
        if (!(r.count(2) && r.held(1, "state", on, "on", "off"))) return false;
        e.index = on ? 1 : 0;
        return true;
    }
    if (tag == "gui-press") {
        e.kind = ReplayEvent::Kind::GuiPress;
        return r.count(3) && r.real(1, "x", e.point.x) && r.real(2, "y", e.point.y);
    }
    if (tag == "ad") {
        // The assignment binds tighter than the comma, so the kind is set first and the result of
        // count is what returns. Extra words after the answer therefore fail the line.
        if (w.size() >= 2 && w[1] == "accept") return e.kind = ReplayEvent::Kind::AdAccept, r.count(2);
        if (w.size() >= 2 && w[1] == "close") return e.kind = ReplayEvent::Kind::AdClose, r.count(2);
        if (w.size() >= 2 && w[1] == "banner") {
            e.kind = ReplayEvent::Kind::AdBanner;
            return r.count(3) && r.whole(2, "banner", e.index);
        }
        return r.fail("answer", w.size() < 2 ? "missing" : "'" + w[1] + "' is not accept, close or banner"),
               false;
    }
    r.fail("event", "'" + tag + "' is not an input event");
    return false;
}

}  // namespace

// The header order here is the one read insists on. The frame count is written before the frames
// and again after them, so that a file cut off or edited in between can be told from a whole one.
void InputRecording::write(std::ostream& out) const {
    out << kMagic << ' ' << kVersion << '\n';
    out << "seed " << seed << '\n';
    out << "scene " << scene << '\n';
    out << "fixed-step-ns " << fixedDeltaNs << '\n';
    out << "max-step-ns " << maximumDeltaNs << '\n';
    // The value goes before the key because a key may hold spaces: the reader takes one word as
    // the number and the rest of the line as the key.
    for (const auto& [key, value] : prefs) out << "pref " << value << ' ' << key << '\n';
    out << "frames " << frames.size() << '\n';
    for (const RecordedFrame& f : frames) {
        out << "frame " << f.deltaNs << '\n';
        for (const ReplayEvent& e : f.events) writeEvent(out, e);
    }
    out << "end " << frames.size() << '\n';
}

bool InputRecording::save(const std::string& path, std::string& error) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) write(out);
    // Writes are buffered, so an error such as a full disk may show only once the buffer is
    // flushed; testing the stream before this could report success too early. A failed open also
    // ends up here, as the stream stays in its failed state.
    out.flush();
    if (!out) {
        error = "cannot write the recording " + path;
        return false;
    }
    return true;
}

std::optional<InputRecording> InputRecording::read(std::istream& in, const std::string& fileName,
                                                   std::string& error) {
    InputRecording rec;
    Reader r(in, fileName);
    // Copies the reader's error out and gives the empty result. It must run after the fail call,
    // which the comma in the returns below ensures.
    auto done = [&]() -> std::optional<InputRecording> {
        error = r.error();
        return std::nullopt;
    };
    // The header, in its fixed order.
    if (!r.next()) return r.failAtEnd("empty: not an input recording"), done();
    const std::string magicLine = r.line();
    // Searching backwards from position 0 can match only at the start of the line, so this is a
    // prefix test.
    if (magicLine.rfind(kMagic, 0) != 0) return r.fail("kind", "not an input recording"), done();
    int version = 0;
    // The opening text is three words, numbered 0 to 2, which makes the version word 3.
    if (!r.whole(3, "version", version)) return done();
    if (version != kVersion)
        return r.fail("version", "version " + std::to_string(version) + " (this game reads " +
                                     std::to_string(kVersion) + ")"),
               done();
    // Moves to the next line and demands that its first word is the tag. Blank lines are refused
    // here, unlike between frames.
    auto header = [&](const char* tag) {
        if (!r.next())
            return r.failAtEnd(std::string("cut short in the header: no '") + tag + "' line"), false;
        if (r.words().empty() || r.words()[0] != tag)
            return r.fail(tag, "expected here, found '" + r.line() + "'"), false;
        return true;
    };
    if (!header("seed") || !r.count(2) || !r.whole(1, "seed", rec.seed)) return done();
    if (!header("scene")) return done();
    // Taken from the raw line, so a name with spaces stays whole. An empty name is accepted.
    rec.scene = r.restAfter(1);
    if (!header("fixed-step-ns") || !r.count(2) || !r.whole(1, "fixed-step-ns", rec.fixedDeltaNs))
        return done();
    if (!header("max-step-ns") || !r.count(2) || !r.whole(1, "max-step-ns", rec.maximumDeltaNs))
        return done();
    if (rec.fixedDeltaNs <= 0 || rec.maximumDeltaNs <= 0)
        return r.fail("max-step-ns", "a step must be above 0"), done();
    std::size_t declared = 0;
    // Takes pref lines, possibly none, until the frames line ends the header. There is no word
    // count check for a pref, since the key may be several words, but an empty key is an error.
    for (;;) {
        if (!r.next()) return r.failAtEnd("cut short in the header: no 'frames' line"), done();
        if (!r.words().empty() && r.words()[0] == "pref") {
            int value = 0;
            if (!r.whole(1, "value", value)) return done();
            std::string key = r.restAfter(2);
            if (key.empty()) return r.fail("key", "missing"), done();
            rec.prefs.emplace_back(std::move(key), value);
            continue;
        }
        if (r.words().empty() || r.words()[0] != "frames")
            return r.fail("frames", "expected here, found '" + r.line() + "'"), done();
        if (!r.count(2) || !r.whole(1, "frames", declared)) return done();
        break;
    }
    // The frames, each a 'frame' line and its events, then the end line.
    for (;;) {
        if (!r.next()) {
            r.failAtEnd("cut short in frame " + std::to_string(rec.frames.size()) + " of " +
                        std::to_string(declared) + ": no 'end' line");
            return done();
        }
        const auto& w = r.words();
        if (w.empty()) continue;
        if (w[0] == "end") {
            std::size_t ended = 0;
            if (!r.count(2) || !r.whole(1, "end", ended)) return done();
            // Three numbers must agree: the frames read, the header's count and the end line's
            // count. With 3 declared but only 2 frame lines, "end 2" still fails. Whoever cuts
            // frames out by hand has to correct both counts.
            if (ended != rec.frames.size() || declared != rec.frames.size())
                return r.fail("end", std::to_string(rec.frames.size()) + " frames read, " +
                                         std::to_string(declared) + " declared"),
                       done();
            break;
        }
        if (w[0] == "frame") {
            if (rec.frames.size() >= declared)
                return r.fail("frame", "more frames than the " + std::to_string(declared) + " declared"),
                       done();
            // Set before the frame is added, so the size is the new frame's own index, counted
            // from 0. Errors in the frame's events then name this frame.
            r.setWhere("frame " + std::to_string(rec.frames.size()));
            RecordedFrame frame;
            if (!r.count(2) || !r.whole(1, "frame", frame.deltaNs)) return done();
            if (frame.deltaNs < 0) return r.fail("frame", "a frame cannot last less than 0 ns"), done();
            rec.frames.push_back(std::move(frame));
            continue;
        }
        // Events belong to the last frame started, so before the first one there is nothing to
        // attach them to.
        if (rec.frames.empty()) return r.fail(w[0], "an event before the first 'frame' line"), done();
        // A fresh event for each line, so fields the line doesn't carry keep their defaults and
        // nothing leaks over from the event before.
        ReplayEvent e;
        if (!readEvent(r, e)) return done();
        rec.frames.back().events.push_back(e);
    }
    // Blank lines at the end are fine; anything else there means the file is not one whole
    // recording.
    while (r.next())
        if (!r.words().empty()) return r.fail(r.words()[0], "after the 'end' line"), done();
    // On success `error` stays as the caller passed it, so success is told by the result, not by
    // an empty error.
    return rec;
}

std::optional<InputRecording> InputRecording::load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the recording";
        return std::nullopt;
    }
    // The path doubles as the file name in the error messages.
    return read(in, path, error);
}

}  // namespace engine
