/*
 * Plays a finger on an on-screen stick and checks what comes out at the other end. The fixture
 * builds the stick and its knob on a canvas; a test places or lifts touch 0 and steps the engine,
 * after which the deflection can be read from the stick itself and from the named input axes. A
 * press has to begin on the stick before later movement counts, so the tests touch its centre
 * first. The last test also lets the stick move and turn a target object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/TouchJoystick.h"
#include "tests/platform/ui/UiTestScene.h"

namespace {

using engine::Input;
using engine::InputSystem;
using engine::TouchJoystick;
using engine::Vector2;
using engine::Vector3;

// A 200x200 stick centred on screen point (150, 150) with a knob, on a 1280x720 canvas.
class TouchJoystickTest : public testing_support::UiTest {
  protected:
    // The base spans 50 to 250 on both axes, so full deflection is 100 pixels from the centre: a
    // finger at x = 200 gives (200 - 150) / 100 = 0.5.
    TouchJoystickTest() {
        engine::GameObject& ui = canvas("Controls");
        engine::Image& base = image(ui, "Stick", {50, 50, 200, 200});
        engine::Image& knob = image(base.gameObject(), "Knob", {0, 0, 40, 40});
        stick = &base.gameObject().AddComponent<TouchJoystick>();
        stick->handle = &knob.rectTransform();
    }
    InputSystem& input() { return engine().system<InputSystem>(); }
    // The step lets the stick process the new position, so a test can check the result straight
    // afterwards.
    void touch(Vector2 at) {
        input().setTouch(0, at);
        step();
    }
    void lift() {
        input().liftTouch(0);
        step();
    }

    TouchJoystick* stick = nullptr;
};

TEST_F(TouchJoystickTest, DeflectionFollowsTheFingerWithinItsRangeAndFeedsTheAxes) {
    touch({150, 150});
    EXPECT_TRUE(stick->isHeld());
    EXPECT_EQ(stick->value(), Vector2::zero());
    touch({200, 150});
    EXPECT_FLOAT_EQ(stick->horizontal(), 0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.5f);
    // The finger is 250 pixels above the centre, which would be 2.5 without the clamp.
    touch({150, 400});  // far above: clamped to full deflection
    EXPECT_FLOAT_EQ(stick->vertical(), 1.0f);
    EXPECT_FLOAT_EQ(stick->horizontal(), 0.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
    EXPECT_FLOAT_EQ(stick->GetAxis("Vertical"), 1.0f);
    // The knob stops at the rim with the clamped value, 100 units up, instead of following the
    // finger to 250.
    EXPECT_EQ(stick->handle->anchoredPosition, Vector2(0, 100));
    lift();
    EXPECT_FALSE(stick->isHeld());
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(stick->handle->anchoredPosition, Vector2::zero());
}

TEST_F(TouchJoystickTest, AFingerThatStartsOutsideDoesNotMoveIt) {
    touch({600, 600});
    // The finger is now over the stick, where a proper press would read 0.5, but the touch began
    // elsewhere.
    touch({200, 150});
    EXPECT_FALSE(stick->isHeld());
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
}

TEST_F(TouchJoystickTest, NamedAxesAndOneWayStickAndDeadZone) {
    stick->horizontalAxis = "Steer";
    stick->verticalAxis = "";
    stick->axes = engine::JoystickAxes::HorizontalOnly;
    stick->deadZone = 0.2f;
    touch({150, 150});
    touch({160, 250});  // 0.1 across, 1 up: only the across part counts, and it is in the dead zone
    EXPECT_EQ(stick->value(), Vector2::zero());
    // (100 - 150) / 100 is -0.5. Past the dead zone the value is passed on as it is; rescaling the
    // remaining range would give -0.375.
    touch({100, 250});
    EXPECT_FLOAT_EQ(Input::GetAxis("Steer"), -0.5f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(TouchJoystickTest, SwitchingTheStickOffLetsGoOfItsAxes) {
    touch({150, 150});
    touch({250, 150});
    ASSERT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    // The finger is still down and no step follows, so disabling must itself clear the axis;
    // otherwise it would stay at 1.
    stick->SetEnabled(false);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(stick->isHeld());
}

struct DriveCase {
    const char* label;
    Vector2 finger;    // where the finger is held, screen pixels
    float speed;       // the stick's drive speed
    float cameraYaw;   // heading of the frame it drives in; no frame when NaN
    Vector3 expected;  // target position after one second
};

TEST_F(TouchJoystickTest, ItDrivesItsTargetAtItsSpeedInItsFrame) {
    // NaN marks the cases without a frame because every real heading, 0 included, is a valid one.
    // It needs std::isnan, as NaN doesn't equal itself.
    const float none = std::numeric_limits<float>::quiet_NaN();
    // Up on the stick is +z and right is +x. Half right at speed 10 covers 0.5 * 10 * 1 s = 5
    // along x; a frame turned by 90 degrees sends up along +x instead.
    const DriveCase cases[] = {
        {"full up, speed 10", {150, 250}, 10, none, {0, 0, 10}},
        {"full up, speed 20", {150, 250}, 20, none, {0, 0, 20}},
        {"half right", {200, 150}, 10, none, {5, 0, 0}},
        {"up, camera turned right", {150, 250}, 10, 90, {10, 0, 0}},
    };
    for (const DriveCase& c : cases) {
        engine::GameObject& body = make(std::string("Body ") + c.label);
        engine::GameObject& camera = make(std::string("Camera ") + c.label);
        stick->target = &body.transform();
        stick->speed = c.speed;
        // The stick is shared by the cases, so a frame left from an earlier one has to be cleared.
        stick->relativeTo = nullptr;
        if (!std::isnan(c.cameraYaw)) {
            // If the pitch of 30 degrees counted, the level part of the move would shrink to about
            // 10 * cos 30 = 8.66 instead of 10.
            camera.transform().SetEulerAngles({30, c.cameraYaw, 0});  // looking down does not matter
            stick->relativeTo = &camera.transform();
        }
        // Grabs the stick at zero deflection. The finger is then moved without a step, so the
        // measured second contains the whole drive.
        touch({150, 150});
        input().setTouch(0, c.finger);
        const Vector3 start = body.transform().position();
        runFor(1.0);
        const Vector3 moved = body.transform().position() - start;
        EXPECT_NEAR(moved.x, c.expected.x, 1e-3) << c.label;
        EXPECT_NEAR(moved.z, c.expected.z, 1e-3) << c.label;
        EXPECT_NEAR(moved.y, 0, 1e-4) << c.label;
        // It faces the way it moves.
        const Vector3 forward = body.transform().forward();
        // The dot product of two unit vectors is 1 only when they point the same way.
        EXPECT_NEAR(Vector3::Dot(forward, c.expected.normalized()), 1.0f, 1e-4) << c.label;
        // Ends the hold so that the next case starts with a fresh press at the centre.
        lift();
    }
}

}  // namespace
