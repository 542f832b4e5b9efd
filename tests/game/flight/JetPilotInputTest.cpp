/*
 * Checks how keys and on-screen buttons become flight, and how the buttons set the flags that
 * stand for them. The first group of tests builds a jet, holds a key or sets one of
 * flycontroller's flags, lets time run and reads the pose, the speed and the control values of the
 * FlightSystem. The second group calls flycontroller's methods by name and looks at the same
 * flags, and at the blur and the rotor view of the helicopter camera. The flags are static: they
 * belong to no single object, so a flag set directly reaches the jet without a flycontroller in
 * the scene.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/flight/FlightSystem.h"
#include "game/flight/JetPilotInput.h"
#include "game/flight/flycontroller.h"
#include "platform/cameras/MotionBlur.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/support/GameTest.h"

namespace {

using engine::GameObject;
using engine::KeyCode;
using engine::Vector3;
using game::flycontroller;

class JetPilot : public testing_support::GameTest {
  protected:
    // The jet form: the flight model and the pilot input on one body, high above the city.
    GameObject& jet(const std::string& name) {
        GameObject& object = make(name);
        object.transform().SetPosition({0, 500, 0});
        object.AddComponent<engine::SphereCollider>().SetRadius(1);
        // Without gravity, a change of attitude or speed comes from the flight model and not from
        // falling.
        object.AddComponent<engine::Rigidbody>().SetUseGravity(false);
        // JetPilotInput needs this on the same object; without it each frame ends in an error
        // line.
        object.AddComponent<game::FlightSystem>();
        object.AddComponent<game::JetPilotInput>();
        return object;
    }
    engine::InputSystem& input() { return engine().system<engine::InputSystem>(); }
};

TEST_F(JetPilot, KeysAndFlightButtonsActAsTheStickAndTheRudder) {
    enum class Turn { NoseDown, NoseUp, BankRight, BankLeft, HeadRight, HeadLeft };
    // A case uses either a key or a button. A null button means the key is pressed, and the button
    // cases carry KeyCode::None.
    struct Case {
        const char* what;
        KeyCode key;
        bool* button;
        Turn turn;
    };
    const Case cases[] = {
        {"W", KeyCode::W, nullptr, Turn::NoseDown},
        {"S", KeyCode::S, nullptr, Turn::NoseUp},
        {"D", KeyCode::D, nullptr, Turn::BankRight},
        {"A", KeyCode::A, nullptr, Turn::BankLeft},
        {"E", KeyCode::E, nullptr, Turn::HeadRight},
        {"Q", KeyCode::Q, nullptr, Turn::HeadLeft},
        {"up button", KeyCode::None, &flycontroller::up, Turn::NoseDown},
        {"down button", KeyCode::None, &flycontroller::down, Turn::NoseUp},
        {"right button", KeyCode::None, &flycontroller::right, Turn::BankRight},
        {"left button", KeyCode::None, &flycontroller::left, Turn::BankLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a new jet, level and facing +z, so no turn carries over from the case
        // before.
        GameObject& plane = jet(c.what);
        if (c.button)
            *c.button = true;
        else
            input().setKey(c.key, true);
        // A second is long enough for the turn to show in the pose. The y of a unit direction is
        // the sine of its angle to the horizon, so the threshold of 0.05 is about 3 degrees.
        runFor(1);
        // The input is released before the checks, but no frame runs in between, so pitch, roll
        // and yaw still hold what the last frame set.
        if (c.button)
            *c.button = false;
        else
            input().setKey(c.key, false);
        const engine::Transform& pose = plane.transform();
        const auto* flight = plane.GetComponent<game::FlightSystem>();
        switch (c.turn) {
            case Turn::NoseDown:
                EXPECT_LT(pose.forward().y, -0.05f);
                break;
            case Turn::NoseUp:
                EXPECT_GT(pose.forward().y, 0.05f);
                break;
            // Banking right drops the right wing, so the aircraft's right direction points below
            // the horizon.
            case Turn::BankRight:
                EXPECT_LT(pose.right().y, -0.05f);
                break;
            case Turn::BankLeft:
                EXPECT_GT(pose.right().y, 0.05f);
                break;
            case Turn::HeadRight:
                EXPECT_GT(flight->yaw, 0);
                EXPECT_GT(pose.forward().x, 0.01f);
                break;
            case Turn::HeadLeft:
                EXPECT_LT(flight->yaw, 0);
                EXPECT_LT(pose.forward().x, -0.01f);
                break;
        }
        // Only the asked-for axis moved.
        const bool pitches = c.turn == Turn::NoseDown || c.turn == Turn::NoseUp;
        const bool rolls = c.turn == Turn::BankRight || c.turn == Turn::BankLeft;
        // Compares both ways: the axis asked for must be non-zero and the other exactly zero. For
        // E and Q both must be zero. Yaw is not part of this; the rudder cases check it by sign.
        EXPECT_EQ(flight->pitch != 0, pitches);
        EXPECT_EQ(flight->roll != 0, rolls);
        // The jets all start at the same point, so the finished one is taken out of play before
        // the next appears there and the next input is pressed.
        plane.SetActive(false);
    }
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(JetPilot, LeftShiftBoostsWhileHeld) {
    GameObject& plane = jet("Jet");
    auto* body = plane.GetComponent<engine::Rigidbody>();
    // Twenty seconds let the speed settle, since the checks are on the steady speed: 100 in cruise
    // and 110 with the boost.
    runFor(20);
    EXPECT_NEAR(body->velocity().magnitude(), 100, 0.5);
    input().setKey(KeyCode::LeftShift, true);
    runFor(20);
    EXPECT_NEAR(body->velocity().magnitude(), 110, 1.5);
    input().setKey(KeyCode::LeftShift, false);
    // Coming back to 100 shows that the boost ends with the key and does not stay latched.
    runFor(20);
    EXPECT_NEAR(body->velocity().magnitude(), 100, 0.5);
}

TEST_F(JetPilot, OppositeInputsCancel) {
    GameObject& plane = jet("Jet");
    input().setKey(KeyCode::W, true);
    // Pitch is cancelled across the two sources, the W key against the down button, and roll
    // within one, A against D. Both sums must come out as exactly zero.
    flycontroller::down = true;
    input().setKey(KeyCode::A, true);
    input().setKey(KeyCode::D, true);
    runFor(1);
    const auto* flight = plane.GetComponent<game::FlightSystem>();
    EXPECT_EQ(flight->pitch, 0);
    EXPECT_EQ(flight->roll, 0);
}

TEST_F(JetPilot, WithoutAFlightModelEachFrameStopsWithOneLine) {
    make("Kite").AddComponent<game::JetPilotInput>();
    step();
    EXPECT_EQ(errorLines().size(), 1u);
}

class FlightButtons : public testing_support::GameTest {
  protected:
    // The blur and the rotor view start off, so that a press can be seen to switch them on. The
    // buttons are handed only the camera, which carries the blur and has the rotor view as its
    // child.
    FlightButtons() {
        camera = &make("HelicopterCamera");
        blur = &camera->AddComponent<engine::MotionBlur>();
        blur->SetEnabled(false);
        rotorView = &make("RotorView", &camera->transform());
        rotorView->SetActive(false);
        buttons = &make("Buttons").AddComponent<flycontroller>();
        buttons->hellicopCam = camera;
    }
    GameObject* camera = nullptr;
    engine::MotionBlur* blur = nullptr;
    GameObject* rotorView = nullptr;
    flycontroller* buttons = nullptr;
};

TEST_F(FlightButtons, PressWithOneReleaseWithZeroAndIgnoreOtherValues) {
    // By name, as the buttons call them.
    struct Button {
        const char* name;
        bool* flag;
    };
    const Button all[] = {{"upbtn", &flycontroller::up},     {"downbtn", &flycontroller::down},
                          {"leftbtn", &flycontroller::left}, {"rightbtn", &flycontroller::right},
                          {"upbtn1", &flycontroller::up1},   {"downbtn1", &flycontroller::down1}};
    for (const Button& b : all) {
        SCOPED_TRACE(b.name);
        // Only the last two buttons also switch the blur and the rotor view; the first four must
        // leave the blur alone.
        const bool switchesCamera = b.flag == &flycontroller::up1 || b.flag == &flycontroller::down1;
        // The ignored values come in both states: 2 while pressed must not release, and -1 while
        // released must not press. The last pair presses and releases once more, which leaves the
        // flag and the blur off for the next button.
        for (auto [value, held] :
             {std::pair{1, true}, {2, true}, {0, false}, {-1, false}, {1, true}, {0, false}}) {
            ASSERT_TRUE(buttons->CallMethod(b.name, engine::MessageArg(value)));
            EXPECT_EQ(*b.flag, held) << value;
            if (switchesCamera) {
                EXPECT_EQ(blur->enabled(), held) << value;
                EXPECT_EQ(rotorView->activeSelf(), held) << value;
            } else {
                EXPECT_FALSE(blur->enabled());
            }
        }
    }
}

TEST_F(FlightButtons, WithoutTheHelicopterCameraTheSecondButtonsStopBeforeTheirFlag) {
    buttons->hellicopCam = nullptr;
    // The call still answers true although the method stops with an error line, so the result does
    // not tell whether the method ran to its end.
    EXPECT_TRUE(buttons->CallMethod("upbtn1", engine::MessageArg(1)));
    EXPECT_EQ(errorLines().size(), 1u);
    // The camera is used before the flag is set, so stopping there leaves the flag false.
    EXPECT_FALSE(flycontroller::up1);
    // The first buttons do not need the camera and go on working without it.
    buttons->upbtn(1);
    EXPECT_TRUE(flycontroller::up);
}

}  // namespace
