/*
 * Checks when the input system holds the mouse captured and what a captured mouse reports. A
 * capture needs a source that wants it, a time scale above 0, no Alt key held, and neither a modal
 * canvas nor the privacy dialog on screen. The fixture makes one source want it before each test
 * body; the tests then change conditions and read the lock. The lock answers without waiting for a
 * frame, whereas button, motion and touch readings are taken after step().
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ads/AdBuildConfig.h"
#include "platform/ads/AdSdk.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "tests/support/TestEngine.h"

namespace {

using engine::Input;
using engine::InputSystem;
using engine::KeyCode;

// An engine where one view (the "camera" key) wants the mouse captured for play.
class CursorLockTest : public testing_support::EngineTest {
  protected:
    // Member initialisers run before this body, so camera already points at cameraKey when it is
    // passed.
    CursorLockTest() { input().setCursorLockWanted(camera, true); }
    InputSystem& input() { return engine().system<InputSystem>(); }

    // Only the address matters: it names the source in later calls, and the value 0 is not read.
    const int cameraKey = 0;
    const void* camera = &cameraKey;
};

TEST_F(CursorLockTest, CapturedWhileWantedAndPlayIsLiveReleasedOtherwise) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool locked;
    };
    // The lambdas capture the fixture and call input() or make() when they run, so they reach the
    // engine started for their own case.
    const std::vector<Case> cases = {
        {"wanted, time running", [] {}, true},
        {"nobody wants it", [this] { input().setCursorLockWanted(camera, false); }, false},
        {"time stopped (a level panel, the pause menu)", [] { engine::Time::SetTimeScale(0); }, false},
        {"slow motion still plays", [] { engine::Time::SetTimeScale(0.2f); }, true},
        {"left Alt held", [this] { input().setKey(KeyCode::LeftAlt, true); }, false},
        {"right Alt held", [this] { input().setKey(KeyCode::RightAlt, true); }, false},
        {"a modal canvas shown", [this] { make("Dialog").AddComponent<engine::Canvas>().modal = true; },
         false},
        {"a modal canvas hidden",
         [this] {
             engine::GameObject& dialog = make("Dialog");
             dialog.AddComponent<engine::Canvas>().modal = true;
             dialog.SetActive(false);
         },
         true},
        {"a plain canvas (the HUD) shown", [this] { make("Hud").AddComponent<engine::Canvas>(); }, true},
        {"the ads' privacy dialog up",
         [this] {
             engine().system<engine::AdSdk>().initialize(engine::AdBuildConfig{.privacyDialogEnabled = true});
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resetting first ends the old engine before startEngine() runs; assignment alone would
        // have both alive for a moment.
        engine_.reset();  // one fresh engine per case
        engine_ = testing_support::startEngine();
        // The constructor's request went to the engine just dropped, so it is made again.
        input().setCursorLockWanted(camera, true);
        c.arrange();
        step();
        EXPECT_EQ(Input::cursorLocked(), c.locked);
    }
}

TEST_F(CursorLockTest, EachSourceWantsItOnItsOwnAndReleasingComesBackAtOnce) {
    // Holds the same value as cameraKey but has its own address, so it counts as a second source.
    const int otherKey = 0;
    input().setCursorLockWanted(&otherKey, true);
    input().setCursorLockWanted(camera, false);
    // No step() runs in this test, so each answer must follow from the calls before it.
    EXPECT_TRUE(input().cursorLocked()) << "the other still wants it";
    input().setCursorLockWanted(&otherKey, false);
    EXPECT_FALSE(input().cursorLockWanted());
    EXPECT_FALSE(input().cursorLocked());

    input().setCursorLockWanted(camera, true);
    input().setCursorLockWanted(camera, true);  // twice is once
    engine::GameObject& pause = make("Pause");
    pause.AddComponent<engine::Canvas>().modal = true;
    EXPECT_FALSE(input().cursorLocked()) << "a claim counts from the moment it holds";
    pause.SetActive(false);
    EXPECT_TRUE(input().cursorLocked());
    // One release undoes both requests above; a counter would still stand at 1 and keep the lock.
    input().setCursorLockWanted(camera, false);
    EXPECT_FALSE(input().cursorLocked());
}

TEST_F(CursorLockTest, ACapturedMouseReportsMotionAndItsClicksAreNoTouches) {
    input().mouseAsTouch = true;
    input().setMousePosition({400, 300});
    step();
    input().addMouseMotion({12, -5});
    input().addMouseMotion({8, 0});  // several events in one frame add up
    input().setMouseButton(0, true);
    step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);  // 20 pixels at 0.1 a pixel
    // The motions -5 and 0 add up to -5 pixels, again at 0.1 a pixel.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -0.5f);
    EXPECT_EQ(Input::mousePosition(), engine::Vector3(400, 300, 0))
        << "a captured mouse does not move the pointer";
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::touchCount(), 0) << "a click in play is not a tap on the HUD";
    step();
    // Motion belongs to one frame, so a frame without events reads 0.
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    input().setMouseButton(0, false);

    // Released (Alt held), the mouse is a finger again.
    input().setKey(KeyCode::LeftAlt, true);
    // Runs a frame with the button up and the capture off, so the press below is a fresh one.
    step();
    input().setMouseButton(0, true);
    step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, engine::Vector2(400, 300));
}

}  // namespace
