/*
 * Covers recording a run's input, the text file it is kept in, and its replay. The file tests
 * write a recording, read it back, then damage or cut the text and check the exact complaint. The
 * recorder tests drive a seeded engine while an InputRecorder gathers device events frame by
 * frame; in the round trip an InputReplay feeds them to a fresh engine, whose final position and
 * state digest must match. The recorder has to be added before the input it should catch, and
 * prepare() sets up saved values and clock before play begins.
 */
#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ads/AdBuildConfig.h"
#include "platform/ads/AdSdk.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/gui/GuiSystem.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/replay/InputRecorder.h"
#include "platform/replay/InputRecording.h"
#include "platform/replay/InputReplay.h"
#include "platform/replay/StateDigest.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::InputEvent;
using engine::InputRecording;
using engine::KeyCode;
using engine::ReplayEvent;
using K = InputEvent::Kind;

// The damaged-file cases search this recording's text for exact pieces and expect exact line
// numbers. Adding, removing or reordering anything here shifts those lines, so the two must be
// changed together.
InputRecording everyKind() {
    InputRecording r;
    r.seed = 99;
    r.scene = "Level Two";  // names may hold spaces
    // Steps of 10 ms with frames capped at 100 ms. The last frame below lasts about 333 ms, over
    // that cap, and must still read back as written.
    r.fixedDeltaNs = 10'000'000;
    r.maximumDeltaNs = 100'000'000;
    r.prefs = {{"Player Cash", -5}, {"LevelRequested", 3}};
    // Entries that set only .input leave the event's kind at its default, the one for device
    // input.
    r.frames.push_back({16'666'667,
                        {{.kind = ReplayEvent::Kind::Screen, .width = 1280, .height = 720},
                         {.input = {.kind = K::Key, .key = KeyCode::LeftShift, .held = true}},
                         {.input = {.kind = K::MouseButton, .id = 1, .held = false}},
                         {.input = {.kind = K::MousePosition, .value = {0.1f, 719.5f, 0}}},
                         {.input = {.kind = K::MouseMotion, .value = {-3.25f, 1e-7f, 0}}},
                         {.input = {.kind = K::Touch, .id = 2, .value = {640.5f, 3.0f, 0}}}}});
    r.frames.push_back({0, {}});  // a frame with no time and no events
    r.frames.push_back(
        {333'333'333,
         {{.input = {.kind = K::LiftTouch, .id = 2}},
          {.input = {.kind = K::CancelTouch, .id = 3}},
          {.input = {.kind = K::Tilt, .value = {0.25f, -0.5f, -1.0f}}},
          {.input = {.kind = K::PadConnected, .id = 4, .held = true}},
          {.input = {.kind = K::PadAxis,
                     .id = 4,
                     .padAxis = engine::PadAxis::RightTrigger,
                     .value = {0.333333f, 0, 0}}},
          {.input = {.kind = K::PadButton, .id = 4, .held = true, .padButton = engine::PadButton::DpadLeft}},
          {.kind = ReplayEvent::Kind::GuiPress, .point = {12.5f, 30.0f}},
          {.kind = ReplayEvent::Kind::AdAccept},
          {.kind = ReplayEvent::Kind::AdClose},
          {.kind = ReplayEvent::Kind::AdBanner, .index = 1},
          {.kind = ReplayEvent::Kind::MouseAsTouch, .index = 1}}});
    return r;
}

std::string text(const InputRecording& r) {
    std::ostringstream out;
    r.write(out);
    return out.str();
}

TEST(InputRecordingFile, EveryKindOfEventReadsBackAsItWasWritten) {
    const InputRecording written = everyKind();
    std::istringstream in(text(written));
    std::string error;
    const auto read = InputRecording::read(in, "run.rec", error);
    ASSERT_TRUE(read.has_value()) << error;
    // The recordings are compared whole, so small or long fractions such as 1e-7 and 0.333333 must
    // be written with enough digits to come back equal.
    EXPECT_EQ(*read, written);
}

// A damaged file is one clear line naming the file, the line, the frame and the field; never a
// crash and never half a recording.
TEST(InputRecordingFile, ADamagedFileNamesTheFileLineFrameAndField) {
    const std::string good = text(everyKind());
    // Changes the first match alone. A piece that is not found fails the test at once, so a change
    // of format cannot quietly turn a damaged case into an undamaged one.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        const auto at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? t : t.replace(at, from.size(), to);
    };
    // Keeps the text before the marker. If the marker is missing, find returns npos and the whole
    // file is kept; that reads without error and so fails its case.
    auto cutAt = [&](const std::string& before) { return good.substr(0, good.find(before)); };
    struct Case {
        const char* name;
        std::string file;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"empty", "", "run.rec: empty: not an input recording"},
        {"not a recording", "hello\n", "run.rec:1: header: field 'kind': not an input recording"},
        {"another version", replaced("recording 1", "recording 2"),
         "run.rec:1: header: field 'version': version 2 (this game reads 1)"},
        {"a bad seed", replaced("seed 99", "seed x9"),
         "run.rec:2: header: field 'seed': 'x9' is not a whole number"},
        {"a header line missing", replaced("fixed-step-ns 10000000\n", ""),
         "run.rec:4: header: field 'fixed-step-ns': expected here, found 'max-step-ns 100000000'"},
        {"cut in the header", cutAt("frames 3"), "run.rec: cut short in the header: no 'frames' line"},
        {"cut in a frame", cutAt("ad close"), "run.rec: cut short in frame 3 of 3: no 'end' line"},
        {"cut before a frame line", cutAt("frame 0"), "run.rec: cut short in frame 1 of 3: no 'end' line"},
        {"a key that does not exist", replaced("key LeftShift down", "key Shift down"),
         "run.rec:11: frame 0: field 'key': no key named 'Shift'"},
        {"a state that is neither", replaced("key LeftShift down", "key LeftShift held"),
         "run.rec:11: frame 0: field 'state': 'held' is neither down nor up"},
        {"a number that is not", replaced("touch 2 640.5 3", "touch 2 640.5 three"),
         "run.rec:15: frame 0: field 'y': 'three' is not a number"},
        {"not finite", replaced("touch 2 640.5 3", "touch 2 inf 3"),
         "run.rec:15: frame 0: field 'x': 'inf' is not a number"},
        {"a value missing", replaced("lift 2", "lift"), "run.rec:18: frame 2: field 'lift': too few values"},
        {"a value too many", replaced("cancel 3", "cancel 3 4"),
         "run.rec:19: frame 2: field 'cancel': too many values"},
        {"an unknown pad axis", replaced("RightTrigger", "Trigger"),
         "run.rec:22: frame 2: field 'axis': no pad axis named 'Trigger'"},
        {"an unknown event", replaced("ad accept", "jump"),
         "run.rec:25: frame 2: field 'event': 'jump' is not an input event"},
        {"an event before any frame", replaced("frame 16666667\n", ""),
         "run.rec:9: header: field 'screen': an event before the first 'frame' line"},
        {"a negative frame time", replaced("frame 0\n", "frame -1\n"),
         "run.rec:16: frame 1: field 'frame': a frame cannot last less than 0 ns"},
        {"a bad screen", replaced("screen 1280 720", "screen 0 720"),
         "run.rec:10: frame 0: field 'screen': a size must be above 0"},
        {"fewer frames than declared", replaced("frames 3", "frames 4"),
         "run.rec:29: frame 2: field 'end': 3 frames read, 4 declared"},
        {"more frames than declared", replaced("frames 3", "frames 2"),
         "run.rec:17: frame 1: field 'frame': more frames than the 2 declared"},
        {"lines after the end", good + "key A down\n",
         "run.rec:30: frame 2: field 'key': after the 'end' line"},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.file);
        std::string error;
        const auto read = InputRecording::read(in, "run.rec", error);
        EXPECT_FALSE(read.has_value()) << c.name;
        // The whole message is compared, so a change of wording in the reader has to be made here
        // too.
        EXPECT_EQ(error, c.error) << c.name;
    }
}

// Cut anywhere (a crash while copying, a mail client's limit), a file is never half read.
TEST(InputRecordingFile, CutAtAnyByteItIsAnErrorNamingTheFile) {
    const std::string good = text(everyKind());
    // Starts with an empty file and stops two characters short of the full text. Dropping just the
    // final newline would leave a complete "end" line, so that length is not tried.
    for (std::size_t n = 0; n + 1 < good.size(); ++n) {
        std::istringstream in(good.substr(0, n));
        std::string error;
        const auto read = InputRecording::read(in, "run.rec", error);
        ASSERT_FALSE(read.has_value()) << "cut at " << n;
        // Searching backwards from position 0 can match at the very start alone, which makes this
        // a "starts with" check.
        ASSERT_EQ(error.rfind("run.rec", 0), 0u) << "cut at " << n << ": " << error;
    }
}

TEST(InputRecordingFile, AFileThatIsNotThereSaysSo) {
    std::string error;
    EXPECT_FALSE(InputRecording::load("/nonexistent/run.rec", error).has_value());
    EXPECT_EQ(error, "/nonexistent/run.rec: cannot open the recording");
}

// Walks by the keys and the stick, jumps on "Jump", and takes a random step on each press of the
// left button: what a replay must bring about again.
class Walker : public engine::Behaviour {
  public:
    void Update() override {
        engine::Transform& t = gameObject().transform();
        engine::Vector3 p = t.position();
        // Moves by frame and not by elapsed time, so a frame lost or added in a replay changes x,
        // even one that lasts no time.
        p.x += engine::Input::GetAxis("Horizontal") * 0.1f;
        if (engine::Input::GetButtonDown("Jump")) p.y += 1.0f;
        // Draws a number on a press alone, so z matches in a replay only if the seed, the presses
        // and the order of the draws all match.
        if (engine::Input::GetMouseButtonDown(0)) p.z += engine::Random::Range(0.0f, 1.0f);
        t.SetPosition(p);
        // Set by the game during a frame: no device's doing, so no part of the recording.
        engine::Engine::current().system<engine::InputSystem>().setTilt({p.x, 0, 0});
    }
};

class RecorderTest : public testing_support::EngineTest {
  protected:
    // The round-trip test starts its second engine with the same seed; the two must stay equal or
    // the random steps differ.
    RecorderTest() : EngineTest(engine::EngineOptions{.seed = 5}) {}
    engine::InputSystem& input() { return engine().system<engine::InputSystem>(); }
    engine::GameObject& walker() {
        engine::GameObject& g = make("Walker");
        g.AddComponent<Walker>();
        return g;
    }
    // A scripted minute of play: keys, a pad, clicks, odd frame times.
    void play() {
        // Sixty frames go through these five times twelve times over. They include a long frame of
        // 0.5 s and one with no time at all.
        const std::vector<double> frames = {0.016, 0.033, 0.5, 0.0, 0.02};
        for (int i = 0; i < 60; ++i) {
            // D is held from frame 3 until frame 30. The pad's stick pulls the other way from
            // frame 11 until the pad is disconnected at frame 40, so for a while both feed the
            // same axis.
            if (i == 3) input().setKey(KeyCode::D, true);
            if (i == 10) input().setPadConnected(1, true);
            if (i == 11) input().setPadAxis(1, engine::PadAxis::LeftX, -0.8f);
            // Presses fall on frames 0, 7, 14 and so on up to 56, each released one frame later.
            // That makes nine clicks and nine random steps.
            if (i % 7 == 0) input().setMouseButton(0, true);
            if (i % 7 == 1) input().setMouseButton(0, false);
            // Pressed and let go before the same step. The jump must still be seen, and since
            // nothing else in this run triggers "Jump", the later check that y is above 0 depends
            // on it.
            if (i == 20) {
                input().setPadButton(1, engine::PadButton::South, true);
                input().setPadButton(1, engine::PadButton::South, false);
            }
            if (i == 30) input().setKey(KeyCode::D, false);
            if (i == 40) input().setPadConnected(1, false);
            step(frames[static_cast<std::size_t>(i) % frames.size()]);
        }
    }
};

TEST_F(RecorderTest, KeepsTheRunsStartAndTheDevicesEventsNotWhatTheGameSets) {
    // The save and the fixed step are set before the recorder is added, because they belong to the
    // state the run starts from.
    engine::PlayerPrefs::SetInt("Cash", 40);
    engine().clock().setFixedDelta(0.01);
    auto& recorder = engine().addSystem(std::make_unique<engine::InputRecorder>(engine(), "Lot"));
    input().mouseAsTouch = true;  // as the window sets it: a replay without the window must too
    input().setKey(KeyCode::Space, true);
    recorder.noteGuiPress({3, 4});  // as the window does with the press it hands the GUI
    walker();
    step(0.02);
    step(0.5);  // capped at the clock's most

    const InputRecording& r = recorder.recording();
    EXPECT_EQ(r.seed, 5u);
    EXPECT_EQ(r.scene, "Lot");
    EXPECT_EQ(r.fixedDeltaNs, 10'000'000);
    EXPECT_EQ(r.prefs, (std::vector<std::pair<std::string, int>>{{"Cash", 40}}));
    ASSERT_EQ(r.frames.size(), 2u);
    EXPECT_EQ(r.frames[0].deltaNs, 20'000'000);
    EXPECT_EQ(r.frames[1].deltaNs, r.maximumDeltaNs);
    // Input given before the first step belongs to frame 0. The test never raises a screen event:
    // the recorder notes the size by itself, ahead of the key and the press, which keep the order
    // they came in.
    const std::vector<ReplayEvent> first = {{.kind = ReplayEvent::Kind::MouseAsTouch, .index = 1},
                                            {.kind = ReplayEvent::Kind::Screen,
                                             .width = engine::Screen::width(),
                                             .height = engine::Screen::height()},
                                            {.input = {.kind = K::Key, .key = KeyCode::Space, .held = true}},
                                            {.kind = ReplayEvent::Kind::GuiPress, .point = {3, 4}}};
    EXPECT_EQ(r.frames[0].events, first);
    EXPECT_TRUE(r.frames[1].events.empty()) << "the walker's tilt is the game's, not a device's";
}

// A broken driver's value is kept as the game read it, so the file still reads back.
TEST_F(RecorderTest, APadsNonFiniteValueIsKeptAsTheGameReadIt) {
    auto& recorder = engine().addSystem(std::make_unique<engine::InputRecorder>(engine(), "Lot"));
    // The reader refuses "inf", as the damaged-file cases show, so a raw infinity in the recording
    // would make a file that cannot be loaded. Both the recording and the game's axis must hold 0.
    input().setPadAxis(1, engine::PadAxis::LeftX, std::numeric_limits<float>::infinity());
    step();
    std::stringstream file;
    recorder.recording().write(file);
    std::string error;
    const auto read = InputRecording::read(file, "pad.rec", error);
    ASSERT_TRUE(read.has_value()) << error;
    EXPECT_EQ(read->frames[0].events.back().input.value.x, 0.0f);
    EXPECT_EQ(engine::Input::GetAxis("Horizontal"), 0.0f);
}

// The player's answers on the ad overlay are part of the run.
TEST_F(RecorderTest, KeepsThePlayersAdAnswers) {
    auto& recorder = engine().addSystem(std::make_unique<engine::InputRecorder>(engine(), "Lot"));
    engine::AdSdk& ads = engine().system<engine::AdSdk>();
    // With the dialog enabled, initialize leaves it waiting for an answer. The answer is given
    // before the step and so lands in frame 0.
    ads.initialize(engine::AdBuildConfig{.privacyDialogEnabled = true});
    ASSERT_TRUE(ads.privacyDialogPending());
    ads.acceptPrivacyDialog();
    step();
    ASSERT_EQ(recorder.recording().frames.size(), 1u);
    const auto& events = recorder.recording().frames[0].events;
    // The answer comes second, after the entry the recorder makes by itself at the start.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].kind, ReplayEvent::Kind::AdAccept);
}

// Recorded, written, read and replayed on a fresh engine of the same seed: the same places, the
// same random draws, the same clock, frame for frame.
TEST_F(RecorderTest, AReplayEndsWhereTheRecordedRunEnded) {
    auto& recorder = engine().addSystem(std::make_unique<engine::InputRecorder>(engine(), ""));
    engine::GameObject& recorded = walker();
    play();
    // The position and the digest are kept as values, because the engine that owns the recorded
    // object is destroyed before they are compared.
    const engine::Vector3 where = recorded.transform().position();
    const std::uint64_t digest = engine::StateDigest(engine());
    std::stringstream file;
    recorder.recording().write(file);
    // Makes sure the clicks and the jump did something. If the walker had never stepped or jumped,
    // a replay that lost those events would still match.
    ASSERT_GT(where.z, 0.0f);
    ASSERT_GT(where.y, 0.0f);

    // The old engine goes before the new one starts, so the two never overlap; Walker finds its
    // systems through Engine::current(). From here on, recorder and recorded must not be used.
    engine_.reset();
    engine_ = testing_support::startEngine(engine::EngineOptions{.seed = 5});
    std::string error;
    auto read = InputRecording::read(file, "walk.rec", error);
    ASSERT_TRUE(read.has_value()) << error;
    engine::InputReplay replay(engine(), *read);
    // Runs before the walker is made, so the object is created with the recorded save and clock
    // already in place, as in the recorded run.
    replay.prepare();
    engine::GameObject& again = walker();
    replay.playToEnd();
    // One for each step in play().
    EXPECT_EQ(replay.framesPlayed(), 60u);
    EXPECT_EQ(again.transform().position(), where);
    EXPECT_EQ(engine::StateDigest(engine()), digest);
}

// The save a run started from comes back for the replay, whatever the store held.
TEST_F(RecorderTest, PrepareRestoresTheSaveAndTheClock) {
    InputRecording r;
    r.prefs = {{"Cash", 7}};
    r.fixedDeltaNs = 5'000'000;
    r.maximumDeltaNs = 50'000'000;
    // A key the recording does not have. It must be gone after prepare(), which shows that the
    // store is replaced and not merged.
    engine::PlayerPrefs::SetInt("Stale", 1);
    engine::InputReplay replay(engine(), r);
    replay.prepare();
    EXPECT_EQ(engine().system<engine::PrefsStore>().entries(), r.prefs);
    EXPECT_EQ(engine().clock().fixedDeltaNs(), 5'000'000);
    EXPECT_EQ(engine().clock().maximumDeltaNs(), 50'000'000);
}

// A recording the game no longer follows (a banner that is not there) says so and goes on.
TEST_F(RecorderTest, AStepTheGameCannotTakeIsOneErrorLine) {
    InputRecording r;
    // The first frame taps banner 3, which this engine does not have. The empty second frame is
    // there to show that the replay carries on past the error to its end.
    r.frames = {{20'000'000, {{.kind = ReplayEvent::Kind::AdBanner, .index = 3}}}, {20'000'000, {}}};
    engine::InputReplay replay(engine(), r);
    replay.playToEnd();
    EXPECT_TRUE(replay.finished());
    ASSERT_EQ(errorLines().size(), 1u);
    EXPECT_EQ(errorLines()[0], "replay: frame 0: no banner 3 to tap; the run has gone another way");
}

}  // namespace
