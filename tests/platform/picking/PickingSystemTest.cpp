/*
 * Drives mouse and touch input through the engine and counts which objects get OnMouseDown. The
 * fixture's constructor sets up the camera, box places a pickable object with a PressCounter, and
 * click and tap play a whole press from touch-down to release. Counts add up over a test, so later
 * expectations include earlier presses.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/cameras/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/platform/ui/UiTestScene.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Counts the presses on its object.
class PressCounter : public engine::Behaviour {
  public:
    int presses = 0;
    void OnMouseDown() override { ++presses; }
};

// A camera at the origin looking down +z over a 1280x720 screen, and boxes in front of it.
class PickingSystemTest : public testing_support::UiTest {
  protected:
    PickingSystemTest() {
        GameObject& eye = make("Eye");
        eye.SetTag("MainCamera");
        eye.AddComponent<engine::Camera>();
    }
    engine::InputSystem& input() { return engine().system<engine::InputSystem>(); }
    PressCounter& box(const std::string& name, Vector3 at) {
        GameObject& g = make(name);
        g.transform().SetPosition(at);
        g.AddComponent<engine::BoxCollider>();
        return g.AddComponent<PressCounter>();
    }
    void click(Vector2 at) {
        input().setMousePosition(at);
        input().setMouseButton(0, true);
        step();
        // With the button still down, a second count here would show that holding is taken for
        // pressing again.
        step();  // held: one press only
        input().setMouseButton(0, false);
        // This step lets the release be seen, so the next click starts as a new press.
        step();
    }
    void tap(Vector2 at) {
        input().setTouch(3, at);
        step();
        step();
        input().liftTouch(3);
        step();
    }
    // Half of 1280 by 720, which is where the camera's forward axis meets the screen.
    static constexpr Vector2 kCentre{640, 360};
};

TEST_F(PickingSystemTest, APressReachesTheNearestColliderUnderItOnce) {
    PressCounter& near = box("Near", {0, 0, 5});
    PressCounter& far = box("Far", {0, 0, 9});
    PressCounter& aside = box("Aside", {4, 0, 5});
    step();
    click(kCentre);
    EXPECT_EQ(near.presses, 1);
    EXPECT_EQ(far.presses, 0);
    EXPECT_EQ(aside.presses, 0);
    tap(kCentre);
    EXPECT_EQ(near.presses, 2) << "a finger touching down presses too";
    click({10, 10});
    // The total stays at the 2 that the click and the tap gave the near box.
    EXPECT_EQ(near.presses + far.presses + aside.presses, 2) << "nothing under the corner";
}

TEST_F(PickingSystemTest, ACapturedMousePressesWhatTheViewCentresOn) {
    PressCounter& ahead = box("Ahead", {0, 0, 5});
    PressCounter& aside = box("Aside", {4, 0, 5});
    input().setCursorLockWanted(this, true);
    // The lock is only asked for above; it is checked after a step has run.
    step();
    ASSERT_TRUE(input().cursorLocked());
    click({1140, 360});  // where the hidden pointer was last, over the box aside
    EXPECT_EQ(ahead.presses, 1);
    EXPECT_EQ(aside.presses, 0);
    input().setCursorLockWanted(this, false);
}

TEST_F(PickingSystemTest, AColliderOfARigidBodyTellsBothObjects) {
    GameObject& body = make("Body");
    body.transform().SetPosition({0, 0, 5});
    // Without gravity the body stays in front of the camera while the steps run.
    body.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    PressCounter& onBody = body.AddComponent<PressCounter>();
    GameObject& part = make("Part", &body.transform());
    // The body has no collider of its own, so its press can only come by way of this child.
    part.AddComponent<engine::BoxCollider>();
    PressCounter& onPart = part.AddComponent<PressCounter>();
    step();
    click(kCentre);
    EXPECT_EQ(onPart.presses, 1);
    EXPECT_EQ(onBody.presses, 1);
}

TEST_F(PickingSystemTest, APressTheUiTakesDoesNotReachTheWorldBehindIt) {
    PressCounter& behind = box("Behind", {0, 0, 5});
    // The panel is centred on (640, 360), the very point clicked, with the box straight behind it.
    image(canvas("Hud"), "Panel", {540, 260, 200, 200});
    step();
    click(kCentre);
    EXPECT_EQ(behind.presses, 0);
    click({100, 100});
    EXPECT_EQ(behind.presses, 0) << "beside the panel but also beside the box";
}

}  // namespace
