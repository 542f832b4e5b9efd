#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Input;
using engine::InputSystem;
using engine::KeyCode;
using engine::PadAxis;
using engine::PadButton;

class GamepadInputTest : public testing_support::EngineTest {
  protected:
    GamepadInputTest() { input().setPadConnected(kPad, true); }
    InputSystem& input() { return engine().system<InputSystem>(); }
    static constexpr int kPad = 7;
};

// The left stick drives the movement axes with its own analog value (the default dead zone of 0.2
// reads as 0, the rest spans 0..1), and past half way holds the keys the jet and the car read.
TEST_F(GamepadInputTest, TheLeftStickDrivesTheAxesAnalogAndHoldsKeysPastHalfWay) {
    struct Case {
        float stickY;
        float vertical;
        bool w, s;
    };
    const std::vector<Case> cases = {
        {0.0f, 0.0f, false, false}, {0.15f, 0.0f, false, false}, {0.6f, 0.5f, true, false},
        {1.0f, 1.0f, true, false},  {-0.6f, -0.5f, false, true},
    };
    for (const Case& c : cases) {
        input().setPadAxis(kPad, PadAxis::LeftY, c.stickY);
        step();
        SCOPED_TRACE("stick y " + std::to_string(c.stickY));
        EXPECT_NEAR(Input::GetAxis("Vertical"), c.vertical, 1e-5f);
        EXPECT_NEAR(Input::GetAxisRaw("Vertical"), c.vertical, 1e-5f);
        EXPECT_EQ(Input::GetKey(KeyCode::W), c.w);
        EXPECT_EQ(Input::GetKey(KeyCode::S), c.s);
    }
}

TEST_F(GamepadInputTest, StickKeysGoDownOnceAndUpWhenTheStickComesBack) {
    input().setPadAxis(kPad, PadAxis::LeftX, 0.9f);
    step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::D));
    step();
    EXPECT_TRUE(Input::GetKey(KeyCode::D));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::D));
    input().setPadAxis(kPad, PadAxis::LeftX, 0.1f);
    step();
    EXPECT_FALSE(Input::GetKey(KeyCode::D));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::D));
}

// Buttons hold keys, and through them the virtual buttons and the UI's shortcut keys; a press
// and release between two frames still shows both edges.
TEST_F(GamepadInputTest, ButtonsHoldTheirKeysAndATapBetweenFramesShowsBothEdges) {
    input().setPadButton(kPad, PadButton::South, true);
    step();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    input().setPadButton(kPad, PadButton::South, false);
    step();
    EXPECT_TRUE(Input::GetButtonUp("Jump"));

    input().setPadButton(kPad, PadButton::Start, true);
    input().setPadButton(kPad, PadButton::Start, false);
    step();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    EXPECT_TRUE(input().padButtonDown(PadButton::Start));
}

// The keyboard and a pad on one key are one key: letting go of one while the other holds on
// neither releases it nor presses it again.
TEST_F(GamepadInputTest, KeyboardAndPadOnOneKeyAreOneKey) {
    input().setKey(KeyCode::Space, true);
    step();
    input().setPadButton(kPad, PadButton::South, true);
    step();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_FALSE(Input::GetButtonDown("Jump"));
    input().setKey(KeyCode::Space, false);
    step();
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::Space));
    input().setPadButton(kPad, PadButton::South, false);
    step();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
}

// A keyboard key held on a movement axis glides; a pad's key on it does not add the keyboard's
// full value: the axis reads the stick's value.
TEST_F(GamepadInputTest, AnAxisReadsTheStickNotTheKeysTheStickHolds) {
    input().setPadAxis(kPad, PadAxis::LeftX, 0.6f);  // holds D, and reads 0.5
    runFor(1.0);
    EXPECT_TRUE(Input::GetKey(KeyCode::D));
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.5f, 1e-5f);
    input().setKey(KeyCode::A, true);  // the keyboard the other way, held long: the stronger wins
    runFor(1.0);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -1.0f, 1e-5f);
}

// The right stick turns the view at a rate: its reading is per frame, so the turn per second does
// not depend on the frame rate.
TEST_F(GamepadInputTest, TheRightStickTurnsTheViewPerSecondWhateverTheFrameRate) {
    input().setPadAxis(kPad, PadAxis::RightX, 1.0f);
    for (double dt : {0.01, 0.05}) {
        float turned = 0.0f;
        for (int i = 0; i < static_cast<int>(1.0 / dt + 0.5); ++i) {
            step(dt);
            turned += Input::GetAxis("Mouse X");
        }
        EXPECT_NEAR(turned, 80.0f, 0.01f) << "frames of " << dt << " s";
    }
}

// The player's sensitivity and inverted look hold for the stick as for the mouse.
TEST_F(GamepadInputTest, TheRightStickFollowsTheLookSettings) {
    input().setMouseLook(2.0f, true);
    input().setPadAxis(kPad, PadAxis::RightX, 1.0f);
    input().setPadAxis(kPad, PadAxis::RightY, 1.0f);
    step(0.5);
    const float x = Input::GetAxis("Mouse X");
    const float y = Input::GetAxis("Mouse Y");
    input().setMouseLook(1.0f, false);
    step(0.5);
    EXPECT_NEAR(x, 2.0f * Input::GetAxis("Mouse X"), 1e-4f);
    EXPECT_NEAR(y, -2.0f * Input::GetAxis("Mouse Y"), 1e-4f);
    EXPECT_NE(y, 0.0f);
}

// A pad pulled out mid-press lets go of all it held; plugged in again, it starts from rest.
TEST_F(GamepadInputTest, UnpluggingLetsGoOfEverythingThePadHeld) {
    input().setPadButton(kPad, PadButton::RightShoulder, true);
    input().setPadAxis(kPad, PadAxis::RightTrigger, 1.0f);
    input().setPadAxis(kPad, PadAxis::LeftX, -1.0f);
    step();
    ASSERT_TRUE(Input::GetKey(KeyCode::E));
    ASSERT_TRUE(Input::GetKey(KeyCode::F));
    input().setPadConnected(kPad, false);
    step();
    EXPECT_EQ(input().padCount(), 0);
    for (KeyCode k : {KeyCode::E, KeyCode::F, KeyCode::A}) {
        EXPECT_FALSE(Input::GetKey(k));
        EXPECT_TRUE(Input::GetKeyUp(k));
    }
    EXPECT_TRUE(input().padButtonUp(PadButton::RightShoulder));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    input().setPadConnected(kPad, true);
    step();
    EXPECT_EQ(input().padCount(), 1);
    EXPECT_FALSE(Input::GetKey(KeyCode::E));
    EXPECT_EQ(input().padAxis(PadAxis::RightTrigger), 0.0f);
}

// Two pads at once: the stronger stick wins, and a button either holds counts.
TEST_F(GamepadInputTest, TwoPadsTheStrongerStickWins) {
    input().setPadConnected(8, true);
    input().setPadAxis(kPad, PadAxis::LeftY, 0.6f);
    input().setPadAxis(8, PadAxis::LeftY, -1.0f);
    input().setPadButton(8, PadButton::East, true);
    step();
    EXPECT_NEAR(Input::GetAxis("Vertical"), -1.0f, 1e-5f);
    EXPECT_TRUE(Input::GetKey(KeyCode::H));
    input().setPadConnected(8, false);
    step();
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.5f, 1e-5f);
    EXPECT_FALSE(Input::GetKey(KeyCode::H));
}

// A game may lay the pad out its own way: another dead zone, a stick on another axis, a button on
// other keys.
TEST_F(GamepadInputTest, AGameMayChangeTheLayout) {
    engine::GamepadBindings& b = input().padBindings();
    b.deadZone = 0.0f;
    b.axes.push_back({.axis = PadAxis::RightY, .virtualAxis = "Throttle", .scale = 0.5f});
    b.buttons = {{PadButton::North, {KeyCode::Tab}}};
    input().setPadAxis(kPad, PadAxis::RightY, 0.4f);
    input().setPadAxis(kPad, PadAxis::LeftX, 0.1f);
    input().setPadButton(kPad, PadButton::North, true);
    input().setPadButton(kPad, PadButton::South, true);
    step();
    EXPECT_NEAR(Input::GetAxis("Throttle"), 0.2f, 1e-5f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 0.1f, 1e-5f);
    EXPECT_TRUE(Input::GetKey(KeyCode::Tab));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space)) << "the south button was bound no more";
}

// Values a broken driver might send stay in range.
TEST_F(GamepadInputTest, OutOfRangeAndNonFiniteValuesAreHeldInRange) {
    input().setPadAxis(kPad, PadAxis::LeftX, 5.0f);
    step();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 1.0f, 1e-5f);
    input().setPadAxis(kPad, PadAxis::LeftX, std::numeric_limits<float>::quiet_NaN());
    step();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

}  // namespace
