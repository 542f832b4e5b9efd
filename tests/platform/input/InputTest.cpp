/*
 * Checks how device events fed to InputSystem become the readings of Input. A test hands in events
 * through setters such as setKey() or setTouch(), runs a frame with step(), then reads edges,
 * phases and axes. Key and button edges last one frame, while held state and supplied axis values
 * stay until changed. Wrong axis or button names and missing touches are checked through the error
 * lines they leave.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Describe.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Input;
using engine::InputSystem;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;

class InputTest : public testing_support::EngineTest {
  protected:
    InputSystem& input() { return engine().system<InputSystem>(); }
    // Packs down, held and up into one string with a dash for false, so a key's history over
    // several frames compares as a single list.
    std::string keyEdges(KeyCode k) {
        return std::string(Input::GetKeyDown(k) ? "D" : "-") + (Input::GetKey(k) ? "H" : "-") +
               (Input::GetKeyUp(k) ? "U" : "-");
    }
};

// Records two frames after the press and two after the release. Held is already false in the frame
// that reports the up edge, hence "--U" and not "-HU".
TEST_F(InputTest, KeyEdgesLastOneFrameAndHeldLastsUntilRelease) {
    std::vector<std::string> frames;
    input().setKey(KeyCode::H, true);
    for (int i = 0; i < 2; ++i) {
        step();
        frames.push_back(keyEdges(KeyCode::H));
    }
    input().setKey(KeyCode::H, false);
    for (int i = 0; i < 2; ++i) {
        step();
        frames.push_back(keyEdges(KeyCode::H));
    }
    EXPECT_EQ(frames, (std::vector<std::string>{"DH-", "-H-", "--U", "---"}));
    EXPECT_FALSE(Input::GetKey(KeyCode::G));
}

TEST_F(InputTest, ATapBetweenTwoFramesShowsBothEdgesInOneFrame) {
    // The key is up again before the frame runs, so held reads false, yet neither edge is lost.
    input().tapKey(KeyCode::Escape);
    step();
    EXPECT_EQ(keyEdges(KeyCode::Escape), "D-U");
    EXPECT_TRUE(Input::anyKeyDown());
    step();
    EXPECT_EQ(keyEdges(KeyCode::Escape), "---");
}

TEST_F(InputTest, MouseButtonsPositionAndMotionAxes) {
    input().setMousePosition({100, 200});
    input().setMouseButton(1, true);
    step();
    EXPECT_EQ(Input::mousePosition(), engine::Vector3(100, 200, 0));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // The first position seen is no motion.
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);

    input().setMousePosition({130, 190});
    input().setMouseButton(1, false);
    step();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);  // 30 pixels at 0.1 per pixel
    // From 200 to 190 is -10 pixels, so -1.0 by the same factor, which the raw reading applies
    // too.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse Y"), -1.0f);
    // Without a new position the motion drops to 0 and does not repeat the last frame's value.
    step();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_FALSE(Input::GetMouseButtonDown(7));  // no such button: just false
}

struct TouchFrame {
    TouchPhase phase;
    Vector2 position;
    Vector2 delta;
};

TEST_F(InputTest, AFingerGoesThroughItsPhasesOverFrames) {
    std::vector<TouchFrame> seen;
    // A failed ASSERT_EQ leaves only this lambda, not the test. The frame is then not recorded,
    // and the size check further down stops the test before seen is indexed.
    auto record = [&] {
        ASSERT_EQ(Input::touchCount(), 1);
        engine::Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.fingerId, 3);
        seen.push_back({t.phase, t.position, t.deltaPosition});
    };
    input().setTouch(3, {10, 10});
    step();
    record();
    step();
    record();
    // Moves from (10, 10) to (15, 12), which gives the delta (5, 2) expected below.
    input().setTouch(3, {15, 12});
    step();
    record();
    // The lifted finger stays listed for one more frame as Ended, at its last position, and is
    // gone in the next.
    input().liftTouch(3);
    step();
    record();
    step();
    EXPECT_EQ(Input::touchCount(), 0);

    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].phase, TouchPhase::Began);
    EXPECT_EQ(seen[0].delta, Vector2::zero());
    EXPECT_EQ(seen[1].phase, TouchPhase::Stationary);
    EXPECT_EQ(seen[2].phase, TouchPhase::Moved);
    EXPECT_EQ(seen[2].delta, Vector2(5, 2));
    EXPECT_EQ(seen[3].phase, TouchPhase::Ended);
    EXPECT_EQ(seen[3].position, Vector2(15, 12));
}

TEST_F(InputTest, AQuickTapStillBeginsAndEndsAndACancelIsNotAnEnd) {
    // Finger 1 is down and up again before any frame. Unlike a key tap, which shows both edges at
    // once, a touch has one phase per frame, so Began comes in the first frame and Ended in the
    // second.
    input().setTouch(1, {5, 5});
    input().liftTouch(1);
    input().setTouch(2, {50, 50});
    step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    // Finger 2 was still down, so cancelling it gives Canceled in the same frame in which finger 1
    // reports Ended.
    input().cancelTouch(2);
    step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
    step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, AFingerPutDownAgainBeforeItsEndWasSeenBeginsAFrameLater) {
    input().setTouch(4, {0, 0});
    step();
    input().liftTouch(4);
    // Finger 4 is put down again before a frame has shown its end. One id cannot report Ended and
    // Began together, so the new touch waits a frame and the count stays at 1 throughout.
    input().setTouch(4, {30, 30});
    step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(30, 30));
}

// Reads a touch that is not there: the handler stops with one error line, the frame goes on.
class TouchReader : public engine::Behaviour {
  public:
    // Counts the updates that got past GetTouch(), so it stays 0 while that call throws.
    int reached = 0;
    void Update() override {
        Input::GetTouch(0);
        ++reached;
    }
};

TEST_F(InputTest, ReadingATouchThatIsNotThereStopsTheHandlerWithOneLine) {
    // Called directly, the exception reaches the caller; thrown from Update(), it is caught during
    // the frame and becomes one error line.
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
    auto& reader = make("Reader").AddComponent<TouchReader>();
    step();
    EXPECT_EQ(reader.reached, 0);
    ASSERT_EQ(errorLines().size(), 1u);
    EXPECT_NE(errorLines()[0].find("Input.GetTouch(0): there are 0 touches"), std::string::npos)
        << errorLines()[0];
    // With a touch present the same component runs to its end, so the earlier failure did not
    // switch it off.
    input().setTouch(0, {1, 1});
    step();
    EXPECT_EQ(reader.reached, 1);
}

struct AxisCase {
    const char* label;
    std::vector<KeyCode> held;
    float horizontal, vertical, throttle;
};

TEST_F(InputTest, KeysDriveTheMovementAxesRaw) {
    const std::vector<AxisCase> cases = {
        {"none", {}, 0, 0, 0},
        {"D", {KeyCode::D}, 1, 0, 0},
        {"LeftArrow", {KeyCode::LeftArrow}, -1, 0, 0},
        {"W", {KeyCode::W}, 0, 1, 0},
        {"DownArrow", {KeyCode::DownArrow}, 0, -1, 0},
        {"A and D cancel", {KeyCode::A, KeyCode::D}, 0, 0, 0},
        {"S and RightArrow", {KeyCode::S, KeyCode::RightArrow}, 1, -1, 0},
        {"E", {KeyCode::E}, 0, 0, 1},
        {"Q", {KeyCode::Q}, 0, 0, -1},
    };
    for (const AxisCase& c : cases) {
        // The cases share one engine, so keys held by the case before are let go first.
        for (int k = 0; k < engine::kKeyCodeCount; ++k) input().setKey(static_cast<KeyCode>(k), false);
        for (KeyCode k : c.held) input().setKey(k, true);
        step();
        // Raw values jump straight to -1, 0 or 1, so a single frame is enough; the smoothed
        // reading would still be gliding.
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), c.horizontal) << c.label;
        EXPECT_EQ(Input::GetAxisRaw("Vertical"), c.vertical) << c.label;
        EXPECT_EQ(Input::GetAxisRaw("Throttle"), c.throttle) << c.label;
    }
}

TEST_F(InputTest, KeyAxesGlideTowardTheirTargetAndSnapWhenReversed) {
    input().setKey(KeyCode::D, true);
    step(0.1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.3f);  // 3 units per second
    step(0.1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.6f);
    // 0.6 plus 0.2 s at 3 units per second would be 1.2, so the value is held at 1.
    step(0.2);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);  // never past the target
    input().setKey(KeyCode::D, false);
    // Letting go glides back toward 0 at the same rate: 1.0 - 0.3 = 0.7.
    step(0.1);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.7f);
    // Gliding on from 0.7 would give 0.4. The value is set to 0 first and then moves by 0.3 toward
    // -1.
    input().setKey(KeyCode::A, true);
    step(0.1);
    // Reversing restarts from 0 rather than gliding back through it.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.3f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
}

// One virtual button with the single source that should drive it: a key with mouse at -1, or
// KeyCode::None with a mouse button number.
struct ButtonCase {
    const char* button;
    KeyCode key;
    int mouse;  // -1: none
};

TEST_F(InputTest, VirtualButtonsFollowTheirKeysAndMouseButtons) {
    const std::vector<ButtonCase> cases = {
        {"Jump", KeyCode::Space, -1},         {"Fire1", KeyCode::LeftControl, -1},
        {"Fire1", KeyCode::RightControl, -1}, {"Fire1", KeyCode::None, 0},
        {"Fire2", KeyCode::LeftAlt, -1},      {"Fire2", KeyCode::None, 1},
    };
    for (const ButtonCase& c : cases) {
        const std::string label = std::string(c.button) + " " + std::to_string(static_cast<int>(c.key)) +
                                  " " + std::to_string(c.mouse);
        // Presses or releases just the source the case names. Each case ends released, because
        // Fire1 still held from an earlier case would hide the next down edge.
        auto set = [&](bool held) {
            if (c.key != KeyCode::None) input().setKey(c.key, held);
            if (c.mouse >= 0) input().setMouseButton(c.mouse, held);
        };
        set(true);
        step();
        EXPECT_TRUE(Input::GetButtonDown(c.button)) << label;
        EXPECT_TRUE(Input::GetButton(c.button)) << label;
        step();
        EXPECT_FALSE(Input::GetButtonDown(c.button)) << label;
        EXPECT_TRUE(Input::GetButton(c.button)) << label;
        set(false);
        step();
        EXPECT_TRUE(Input::GetButtonUp(c.button)) << label;
        EXPECT_FALSE(Input::GetButton(c.button)) << label;
    }
    EXPECT_FALSE(Input::GetButton("Jump"));
}

// A virtual button is held while one of its sources is. Its down edge comes with the first press
// and its up edge with the last release, so changing over from the key to the mouse in between
// shows neither.
TEST_F(InputTest, ASecondKeyOfAHeldButtonIsNoNewPressAndReleasingOneKeepsItHeld) {
    input().setKey(KeyCode::LeftControl, true);
    step();
    input().setMouseButton(0, true);
    step();
    EXPECT_FALSE(Input::GetButtonDown("Fire1"));
    input().setKey(KeyCode::LeftControl, false);
    step();
    EXPECT_FALSE(Input::GetButtonUp("Fire1"));
    EXPECT_TRUE(Input::GetButton("Fire1"));
    input().setMouseButton(0, false);
    step();
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));
}

TEST_F(InputTest, UnknownAxesAndButtonsReadNothingAndAreReportedOnce) {
    step();
    EXPECT_EQ(Input::GetAxis("Horizontl"), 0.0f);
    // Asking again still reads 0 but adds no second line, as the list of exactly two lines below
    // confirms.
    EXPECT_EQ(Input::GetAxis("Horizontl"), 0.0f);
    EXPECT_FALSE(Input::GetButtonDown("Fire9"));
    EXPECT_EQ(errorLines(), (std::vector<std::string>{"Input: no axis named 'Horizontl'",
                                                      "Input: no button named 'Fire9'"}));
}

TEST_F(InputTest, SuppliedAxisValuesHoldAndTheStrongestSourceWins) {
    input().setAxis("Throttle", 0.5f);
    step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Throttle"), 0.5f);
    step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Throttle"), 0.5f);  // holds until set again
    // Serves only as an address that identifies the supplier; its value is not read.
    int stick = 0;
    input().supplyAxis(&stick, "Throttle", -0.8f);
    // No frame has run since the value was supplied, so it counts at once. Strength is the size
    // without the sign: 0.8 beats 0.5.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Throttle"), -0.8f);
    // Drops what this supplier gave, and the value from setAxis() shows through again.
    input().releaseAxes(&stick);
    EXPECT_FLOAT_EQ(Input::GetAxis("Throttle"), 0.5f);
    input().setKey(KeyCode::E, true);
    // Half a second is long enough for the key's glide to reach 1, which beats the 0.5 still set.
    step(0.5);
    EXPECT_FLOAT_EQ(Input::GetAxis("Throttle"), 1.0f);  // the key is stronger now
    // A control may bring an axis of its own.
    input().supplyAxis(&stick, "Steer", 0.25f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Steer"), 0.25f);
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(InputTest, TiltIsReportedAsSet) {
    input().setTilt({0.2f, -0.3f, -0.9f});
    EXPECT_EQ(Input::acceleration(), engine::Vector3());  // from the coming frame
    step();
    EXPECT_EQ(Input::acceleration(), engine::Vector3(0.2f, -0.3f, -0.9f));
}

// Press, drag and release of button 0 become Began, Moved and Ended of finger 0, while the mouse
// button's own edges stay readable. Nothing asks for the cursor lock here; a captured mouse would
// give no touch.
TEST_F(InputTest, TheMouseCanActAsTheFirstFinger) {
    input().mouseAsTouch = true;
    input().setMousePosition({40, 60});
    input().setMouseButton(0, true);
    step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    input().setMousePosition({45, 60});
    step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    input().setMouseButton(0, false);
    step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

}  // namespace
