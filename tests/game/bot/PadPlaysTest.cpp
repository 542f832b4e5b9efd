// A game controller plays every form, through SDL's virtual controller and the app's bridge: the
// bot only finds the way through the menus and to the spots, the pad does the playing.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "app/view/GamepadBridge.h"
#include "game/enemies/TorpedoController.h"
#include "game/forms/ShootScript.h"
#include "game/shared/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/app/view/VirtualPad.h"
#include "tests/game/bot/Bot.h"
#include "tests/support/GameTest.h"

namespace {

using engine::Vector3;
using game::ShootScript;

class PadPlays : public testing_support::GameTest {
  protected:
    static engine::EngineOptions options() {
        return engine::EngineOptions{.contentRoot = IRONSHIFT_CONTENT_DIR, .seed = bot::kSeed};
    }
    PadPlays() : GameTest(options()) {}
    static void openUpTo(int level) {
        engine::PlayerPrefs::SetInt(game::PrefKeys::LevelRequested, level - 1);
    }

    // Frames with the pad's events reaching the game, as the window passes them each frame.
    void play(double seconds) {
        for (double t = 0.0; t + 1e-9 < seconds; t += bot::kFrame) {
            app::test::VirtualPad::pump([this](const SDL_Event& e) { bridge.handle(e); });
            player.step();
        }
    }
    bool playUntil(double limit, const std::function<bool()>& done) {
        for (double t = 0.0; t + 1e-9 < limit; t += bot::kFrame) {
            if (done()) return true;
            play(bot::kFrame);
        }
        return done();
    }
    // A press long enough for a frame to see it, then the release.
    void press(SDL_GameControllerButton b) {
        pad.button(b, true);
        play(0.1);
        pad.button(b, false);
        play(0.1);
    }
    void enter(int level) {
        openUpTo(level);
        ASSERT_TRUE(player.launch());
        ASSERT_TRUE(player.enterLevel(level));
        play(0.1);
        ASSERT_EQ(bridge.openPads(), 1);
    }
    static float flat(Vector3 a, Vector3 b) { return Vector3(a.x - b.x, 0, a.z - b.z).magnitude(); }
    static int torpedoesNear(Vector3 at) {
        int n = 0;
        for (const game::TorpedoController* t : engine::Object::FindObjectsOfType<game::TorpedoController>())
            n += (t->transform().position() - at).magnitude() < 10.0f ? 1 : 0;
        return n;
    }
    std::string errors() const {
        std::string out;
        for (const auto& line : errorLines()) out += line + "\n";
        return out;
    }

    bot::Bot player{engine()};
    app::test::VirtualPad pad;
    app::GamepadBridge bridge{engine().system<engine::InputSystem>()};
};

// On foot the stick walks and the south button jumps; the trigger shoots a target down; the d-pad
// turns the robot into the car, which the stick drives and the trigger fires from; start pauses.
TEST_F(PadPlays, TheRobotWalksJumpsAndShootsTheCarDrivesAndFiresStartPauses) {
    enter(10);
    const Vector3 start = player.robot().position();
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed away
    play(1.0);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    play(0.5);
    EXPECT_GT(flat(player.robot().position(), start), 1.5f) << "the stick walks the robot";

    const float ground = player.robot().position().y;
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    float highest = ground;
    playUntil(1.0, [&] {
        highest = std::max(highest, player.robot().position().y);
        return false;
    });
    pad.button(SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_GT(highest, ground + 0.3f) << "the south button jumps";
    play(1.0);

    ASSERT_TRUE(player.walkPath({{-7, 0, 3}, {-7, 0, 12}, {0, 0, 12}}, 15.0));
    const std::string target = "Levels/Level10/MetalTarget0";
    for (int shot = 0; shot < 12 && player.find(target) != nullptr; ++shot) {
        ASSERT_TRUE(player.faceHeading(player.aimHeading(player.find(target)->transform().position())));
        pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
        play(0.1);
        pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
        play(0.3);
    }
    EXPECT_EQ(player.find(target), nullptr) << "the trigger shoots the target down";

    ASSERT_TRUE(player.walkPath({{-7, 0, 3}, {-7, 0, -3}, {-36, 0, -3}, {-42, 0, -15}}, 30.0));
    ASSERT_TRUE(player.faceHeading(90.0f));
    press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    ASSERT_TRUE(playUntil(5.0, [] { return ShootScript::iscaractive && !ShootScript::isrobo; }))
        << "the d-pad's down turns the robot into the car";
    ASSERT_NE(player.car(), nullptr);
    const Vector3 parked = player.car()->position();
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    play(2.0);
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    EXPECT_GT(player.car()->position().x, parked.x + 4.0f) << "the stick drives the car east";

    const int before = torpedoesNear(player.car()->position());
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    play(0.1);
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    EXPECT_GT(torpedoesNear(player.car()->position()), before) << "the trigger fires the car's torpedoes";

    press(SDL_CONTROLLER_BUTTON_START);
    EXPECT_TRUE(player.shown("LevelPanels/PausePanel")) << "start pauses";
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(errors(), "");
}

// The d-pad's up makes the jet; the stick pulled back climbs, the trigger fires from both wings,
// the d-pad's left brings the robot back. Pulled out mid-climb, the pad lets go of the stick.
TEST_F(PadPlays, TheJetClimbsFiresAndTurnsBackAndAPulledPadLetsGo) {
    enter(4);
    press(SDL_CONTROLLER_BUTTON_DPAD_UP);
    ASSERT_TRUE(playUntil(5.0, [] { return ShootScript::isJetactive && !ShootScript::isrobo; }));
    ASSERT_NE(player.jet(), nullptr);
    const float ground = player.jet()->position().y;
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);  // pulled back: nose up
    EXPECT_TRUE(playUntil(10.0, [&] { return player.jet()->position().y > ground + 15.0f; }))
        << "the stick pulled back climbs";
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 0);

    const int before = torpedoesNear(player.jet()->position());
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    play(0.06);
    pad.axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    play(0.04);
    EXPECT_EQ(torpedoesNear(player.jet()->position()), before + 2) << "one from each wing";

    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);
    play(0.2);
    ASSERT_TRUE(engine::Input::GetKey(engine::KeyCode::S));
    pad.unplug();
    play(0.1);
    EXPECT_EQ(bridge.openPads(), 0);
    EXPECT_FALSE(engine::Input::GetKey(engine::KeyCode::S)) << "a pulled pad holds nothing";

    pad.plug();
    play(0.1);
    ASSERT_EQ(bridge.openPads(), 1);
    press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    EXPECT_TRUE(playUntil(8.0, [] { return ShootScript::isrobo && !ShootScript::isJetactive; }))
        << "the d-pad's left brings the robot back";
    EXPECT_EQ(errors(), "");
}

}  // namespace
