/*
 * Checks, with a virtual SDL controller, that what a pad does ends up as the axis, button and key
 * state that game code reads from Input. A change made on the pad waits in SDL's queue until
 * frame() hands it to the bridge and steps the engine, so the expectations come after a frame. The
 * last test needs neither engine nor pad and calls the bridge's static mapping functions directly.
 */
#include "app/view/GamepadBridge.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "support/TestEngine.h"
#include "tests/app/view/VirtualPad.h"

namespace app::test {
namespace {

using engine::Input;
using engine::KeyCode;

// An engine, the bridge on its input, and one virtual pad plugged in before the bridge starts.
class GamepadBridgeTest : public ::testing::Test {
  protected:
    engine::InputSystem& input() { return engine_->system<engine::InputSystem>(); }
    // SDL's events to the bridge, then a frame.
    void frame() {
        // Pumping comes before the step, so the step already works with this frame's input; the
        // other way round every check would see the pad one frame late.
        VirtualPad::pump([this](const SDL_Event& e) { bridge_->handle(e); });
        engine_->step(0.02);
    }

    // The order of these three matters: the pad must be attached before the bridge is built, and
    // destruction runs backwards, so the bridge goes while the pad and the input system it refers
    // to still exist.
    std::unique_ptr<engine::Engine> engine_ = testing_support::startEngine();
    VirtualPad pad_;
    std::unique_ptr<GamepadBridge> bridge_ = std::make_unique<GamepadBridge>(input());
};

TEST_F(GamepadBridgeTest, APadPluggedInBeforeStartIsFoundAndDrivesTheGamesInput) {
    frame();
    ASSERT_TRUE(bridge_->available());
    ASSERT_EQ(bridge_->openPads(), 1);
    EXPECT_EQ(input().padCount(), 1);

    pad_.axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed away: up
    pad_.axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);
    pad_.button(SDL_CONTROLLER_BUTTON_A, true);
    pad_.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    frame();
    EXPECT_NEAR(Input::GetAxis("Vertical"), 1.0f, 1e-4f);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 1.0f, 1e-4f);
    // The same stick push that moves the axis also counts as a held key, so code that polls W
    // works with a pad.
    EXPECT_TRUE(Input::GetKey(KeyCode::W));
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    EXPECT_TRUE(Input::GetKey(KeyCode::F)) << "the right trigger fires";

    // A was pressed in the frame before, so letting go now gives the up edge that the next check
    // reads.
    pad_.button(SDL_CONTROLLER_BUTTON_A, false);
    pad_.button(SDL_CONTROLLER_BUTTON_START, true);
    frame();
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape)) << "start pauses";
}

// Pulled out while pushed and pressed: everything it held lets go; plugged in again during play it
// is found again, and a second pad plays alongside.
TEST_F(GamepadBridgeTest, HotPluggingOutLetsGoAndInIsFoundDuringPlay) {
    frame();
    pad_.axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    pad_.button(SDL_CONTROLLER_BUTTON_B, true);
    frame();
    ASSERT_TRUE(Input::GetKey(KeyCode::A));
    ASSERT_TRUE(Input::GetKey(KeyCode::H));

    // The stick is still fully left and B still down at this point, so the release has to follow
    // from the removal itself.
    pad_.unplug();
    frame();
    EXPECT_EQ(bridge_->openPads(), 0);
    EXPECT_EQ(input().padCount(), 0);
    EXPECT_FALSE(Input::GetKey(KeyCode::A));
    EXPECT_FALSE(Input::GetKey(KeyCode::H));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);

    pad_.plug();
    // Its constructor plugs it in, so one frame has to take the count from 0 to 2.
    VirtualPad second;
    frame();
    EXPECT_EQ(bridge_->openPads(), 2);
    second.button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Alpha2)) << "the second pad transforms";
}

// The window lost focus and SDL stops reporting the pad: nothing it held stays held.
TEST_F(GamepadBridgeTest, LosingFocusLetsGoButKeepsThePadPluggedIn) {
    frame();
    pad_.axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    pad_.button(SDL_CONTROLLER_BUTTON_X, true);
    frame();
    ASSERT_TRUE(Input::GetKey(KeyCode::W));
    ASSERT_TRUE(Input::GetKey(KeyCode::LeftControl));
    // No event is pumped here and the pad is still pushed, so only this call can clear the held
    // state.
    bridge_->releaseAll();
    engine_->step(0.02);
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftControl));
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(bridge_->openPads(), 1);
    EXPECT_EQ(input().padCount(), 1);
}

TEST(GamepadBridgeMapping, SticksComeWithYUpAndTheFullRange) {
    struct Case {
        SDL_GameControllerAxis axis;
        int raw;
        float value;
    };
    // SDL's range is lopsided, yet both ends must give a full 1: dividing -32768 by 32767 would
    // overshoot to about -1.00003, and dividing 32767 by 32768 would stop at about 0.99997.
    const std::vector<Case> cases = {
        {SDL_CONTROLLER_AXIS_LEFTX, 32767, 1.0f},       {SDL_CONTROLLER_AXIS_LEFTX, -32768, -1.0f},
        {SDL_CONTROLLER_AXIS_LEFTY, -32768, 1.0f},      {SDL_CONTROLLER_AXIS_RIGHTY, 32767, -1.0f},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767, 1.0f}, {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(
            GamepadBridge::axisValue(static_cast<std::uint8_t>(c.axis), static_cast<std::int16_t>(c.raw)),
            c.value)
            << c.axis << " " << c.raw;
    EXPECT_EQ(GamepadBridge::buttonFor(SDL_CONTROLLER_BUTTON_A), engine::PadButton::South);
    // Count stands for a button that has no counterpart in the engine.
    EXPECT_EQ(GamepadBridge::buttonFor(SDL_CONTROLLER_BUTTON_MISC1), engine::PadButton::Count);
}

}  // namespace
}  // namespace app::test
