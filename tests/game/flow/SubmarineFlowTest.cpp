#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "ShippedGameTest.h"
#include "game/submarine/DamageController.h"
#include "game/submarine/LeakController.h"
#include "game/submarine/SubmarineController.h"
#include "game/submarine/Weapons.h"
#include "platform/ads/AdSdk.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyCode.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/UiTesting.h"

namespace {

using engine::KeyCode;
using engine::PlayerPrefs;
using engine::Vector3;

// A whole dive played through keys and fingers: from the main menu's way to the submarine menu
// into the sea, two targets sunk (one by the gun, one by a guided torpedo), hits taken until a leak
// opens, the leak repaired, and the loss that banks the run on the game-over screen.
class SubmarineFlow : public flow_testing::ShippedGameTest {
  protected:
    engine::GameObject& sub() { return object("Submarine"); }
    game::DamageController& hull() { return *sub().GetComponent<game::DamageController>(); }
    game::LeakController& leaks() { return *sub().GetComponent<game::LeakController>(); }
    game::Weapons& weapons() { return *sub().GetComponent<game::Weapons>(); }

    // Steps until done() holds, at most `limit` game seconds.
    bool until(double limit, const std::function<bool()>& done) {
        for (double t = 0; t < limit; t += 0.02) {
            if (done()) return true;
            step();
        }
        return done();
    }
    void key(KeyCode k, bool held) { input().setKey(k, held); }

    // Turns the nose onto the point with the arrow keys, as a player would, until it holds within
    // the tolerance; false when it does not settle within the limit.
    bool face(const std::function<Vector3()>& point, float tolerance, double limit) {
        int settled = 0;
        const bool done = until(limit, [&] {
            const engine::Transform& t = sub().transform();
            const Vector3 to = point() - t.position();
            const Vector3 f = t.forward();
            const float yaw =
                Vector3::SignedAngle(Vector3(f.x, 0, f.z), Vector3(to.x, 0, to.z), Vector3::up());
            const float pitch = std::atan2(to.y, std::hypot(to.x, to.z)) * 57.29578f -
                                std::atan2(f.y, std::hypot(f.x, f.z)) * 57.29578f;
            // Lets go early by the turn that the smoothed input still carries on.
            const Vector3 rates = sub().GetComponent<game::SubmarineController>()->currentTurningStrengths;
            const float yawAhead = yaw - rates.y * 0.17f;
            const float pitchAhead = pitch + rates.x * 0.17f;
            key(KeyCode::D, yawAhead > tolerance * 0.3f);
            key(KeyCode::A, yawAhead < -tolerance * 0.3f);
            key(KeyCode::UpArrow, pitchAhead > tolerance * 0.3f);
            key(KeyCode::DownArrow, pitchAhead < -tolerance * 0.3f);
            settled = std::fabs(yaw) < tolerance && std::fabs(pitch) < tolerance ? settled + 1 : 0;
            return settled > 25;
        });
        for (KeyCode k : {KeyCode::D, KeyCode::A, KeyCode::UpArrow, KeyCode::DownArrow}) key(k, false);
        return done;
    }
    static Vector3 at(engine::GameObject* go) { return go ? go->transform().position() : Vector3::zero(); }
};

TEST_F(SubmarineFlow, ADiveFromTheMenuSinksTwoTargetsRepairsALeakAndEndsOnGameOver) {
    PlayerPrefs::SetInt(engine::AdSdk::kPrivacyAcceptedKey, 1);
    PlayerPrefs::SetInt("Points", 5);
    PlayerPrefs::SetInt("Once", 1);  // the consent was given on an earlier start
    open("MainMenu");
    ASSERT_EQ(engine::UiTesting::click(engine(), "Canvas/Submarine"), "");
    step();
    ASSERT_EQ(activeScene(), "SubmarineMenu");
    ASSERT_EQ(engine::UiTesting::click(engine(), "Canvas/Play"), "");
    step();
    ASSERT_EQ(activeScene(), "Submarine");
    runFor(0.5);
    EXPECT_EQ(textOf("Canvas/HullPanel/Value"), "100%");

    // Ahead lies the guided-torpedo pickup: a little throttle takes the submarine through it.
    hold(KeyCode::W, 0.4);
    ASSERT_TRUE(until(20, [&] { return weapons().guidedTorpedosActivated; })) << "the pickup";
    hold(KeyCode::S, 0.4);  // back to a crawl
    ASSERT_TRUE(
        until(10, [&] { return sub().GetComponent<engine::Rigidbody>()->velocity().magnitude() < 1.0f; }));

    // The gun on the first mine.
    ASSERT_TRUE(face([&] { return at(engine::UiTesting::find(engine(), "FirstTarget")); }, 1.0f, 20));
    key(KeyCode::Space, true);
    ASSERT_TRUE(until(15, [&] { return engine::UiTesting::find(engine(), "FirstTarget") == nullptr; }))
        << "the gun sinks the first target";
    key(KeyCode::Space, false);
    step();
    ASSERT_TRUE(until(1, [&] { return PlayerPrefs::GetInt("GamePoints") == 1; }));

    // A guided torpedo roughly toward the second: it steers onto the nearest target ahead.
    input().tapKey(KeyCode::Tab);
    step();
    EXPECT_EQ(weapons().selectedWeapon, game::WeaponType::Torpedo);
    ASSERT_TRUE(face([&] { return at(engine::UiTesting::find(engine(), "SecondTarget")); }, 8.0f, 20));
    hold(KeyCode::Space, 0.1);
    ASSERT_TRUE(until(15, [&] { return PlayerPrefs::GetInt("GamePoints") == 2; })) << "the torpedo sinks one";
    EXPECT_EQ(textOf("Canvas/ScorePanel/Score"), "Points : 2");

    // Hits from the raiders until one opens a leak.
    ASSERT_TRUE(until(120, [&] { return leaks().leakCoroutineRunning; })) << "hull " << hull().currentHP;
    EXPECT_LE(hull().currentHP, 50.0f);
    // A finger held mid-screen repairs it.
    input().setTouch(7, {640, 360});
    ASSERT_TRUE(until(60, [&] { return activeScene() != "Submarine" || !leaks().leakCoroutineRunning; }));
    ASSERT_EQ(activeScene(), "Submarine") << "sank before the leak was repaired";
    input().liftTouch(7);
    step();

    // Then the hull gives out, and the run's two points are banked.
    ASSERT_TRUE(until(300, [&] { return activeScene() == "GameOver"; })) << "hull " << hull().currentHP;
    step();
    EXPECT_EQ(PlayerPrefs::GetInt("Points"), 7);
    EXPECT_EQ(lineCount("Total : 7"), 1);
    EXPECT_EQ(textOf("Canvas/Score"), "Score : 2");
    EXPECT_EQ(textOf("Canvas/Points"), "Points : 7");
    EXPECT_EQ(errors(), "");

    ASSERT_EQ(engine::UiTesting::click(engine(), "Canvas/DiveAgain"), "");
    step();
    EXPECT_EQ(activeScene(), "SubmarineMenu") << "straight back to another dive";
}

}  // namespace
