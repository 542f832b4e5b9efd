/*
 * Drives the blur, shake, follow and mouse-aim components on freshly made objects and checks what
 * they report after simulated time has passed. Nothing moves by itself here: a test changes a
 * component, advances the engine with step or runFor, and only then reads the result. The shake
 * tests compare peaks over stretches of frames, since one frame's offset says little about
 * strength. The follow tests work out the resting place from the target's own transform, and the
 * aim tests first turn the camera by direct calls, then through mouse positions fed to the input
 * system.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/cameras/Camera.h"
#include "platform/cameras/CameraShake.h"
#include "platform/cameras/FollowCamera.h"
#include "platform/cameras/MotionBlur.h"
#include "platform/cameras/MouseAim.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/math/MathTestUtil.h"
#include "support/TestEngine.h"

using engine::Camera;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;
using mathtest::Near;

namespace {

class CameraEffectsTest : public testing_support::EngineTest {
  protected:
    // Largest offset over a stretch of frames: a shake's strength at that time.
    float strongest(const engine::CameraShake& shake, double seconds) {
        float most = 0.0f;
        // Adding up 0.01 is not exact in binary, so the small slack keeps a rounding error from
        // adding a frame: 0.25 seconds is 25 steps.
        for (double t = 0.0; t < seconds - 1e-9; t += 0.01) {
            // The engine's clock really advances here, so back-to-back calls measure neighbouring
            // stretches of the same shake, not the same stretch again.
            step(0.01);
            most = std::max(most, shake.offset().magnitude());
        }
        return most;
    }
};

TEST_F(CameraEffectsTest, MotionBlurAmountStaysWithinZeroToOne) {
    auto& blur = make("Cam").AddComponent<engine::MotionBlur>();
    // Pairs of the value handed in and the value read back. NaN compares false with every number,
    // so a clamp made only of comparisons can let it through; it has to read as 0.
    struct Case {
        float set, read;
    } cases[] = {{0.5f, 0.5f},
                 {1.0f, 1.0f},
                 {1.5f, 1.0f},
                 {-0.2f, 0.0f},
                 {0.0f, 0.0f},
                 {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                 {std::numeric_limits<float>::infinity(), 1.0f}};
    for (const Case& c : cases) {
        blur.SetBlurAmount(c.set);
        EXPECT_EQ(blur.blurAmount(), c.read) << "set " << c.set;
    }
}

TEST_F(CameraEffectsTest, ShakeFadesOverScaledTimeToExactlyNothing) {
    auto& shake = make("Rig").AddComponent<engine::CameraShake>();
    shake.magnitude = 0.1f;
    shake.duration = 1.0f;
    EXPECT_EQ(shake.offset(), Vector2::zero()) << "still until asked";
    shake.Shake();
    EXPECT_TRUE(shake.isShaking());

    // The three windows cover 0 to 0.25, 0.25 to 0.5 and 0.5 to 0.75 of the one-second shake,
    // which leaves a quarter second for the pause check below.
    const float early = strongest(shake, 0.25);
    const float middle = strongest(shake, 0.25);
    const float late = strongest(shake, 0.25);
    EXPECT_GT(early, 0.03f);
    // The limit is the length of an offset with both axes at the full magnitude: 0.1 * 1.414,
    // about 0.141.
    EXPECT_LE(early, 0.1f * std::sqrt(2.0f));
    EXPECT_LT(middle, early);
    EXPECT_LT(late, middle);

    engine::Time::SetTimeScale(0.0f);
    const float held = shake.offset().magnitude();
    // One second is longer than the 0.25 left, so a shake that counted unscaled time would end
    // here. The exact comparison also rules out a new offset being picked during the pause.
    runFor(1.0, 0.02);
    EXPECT_EQ(shake.offset().magnitude(), held) << "a paused game holds the shake";
    engine::Time::SetTimeScale(1.0f);

    // Uses up the last quarter second: 0.75 + 0.25 reaches the duration of 1.
    runFor(0.25, 0.01);
    EXPECT_FALSE(shake.isShaking());
    EXPECT_EQ(shake.offset(), Vector2::zero());
}

TEST_F(CameraEffectsTest, ShakeRestartsAtFullStrengthAndIsSilentWhileDisabled) {
    auto& shake = make("Rig").AddComponent<engine::CameraShake>();
    shake.duration = 0.5f;
    shake.Shake();
    runFor(0.45, 0.01);
    // Samples 0.45 to 0.49 of a 0.5 second shake, just before it ends, so the peak is small but
    // the shake has not finished.
    const float fading = strongest(shake, 0.04);
    shake.Shake();
    EXPECT_GT(strongest(shake, 0.1), fading * 10.0f);

    // Disabling hides the offset but does not end the shake, so isShaking stays true.
    shake.SetEnabled(false);
    EXPECT_TRUE(shake.isShaking());
    EXPECT_EQ(shake.offset(), Vector2::zero());
    // Enabled again before Stop, so that the zero offset below comes from stopping and not from
    // being disabled.
    shake.SetEnabled(true);
    shake.Stop();
    EXPECT_EQ(shake.offset(), Vector2::zero());
}

class FollowCameraTest : public testing_support::EngineTest {
  protected:
    // The rig starts far from the car and the car is turned, so neither the position nor the
    // heading can match by chance before the camera has moved.
    void SetUp() override {
        car = &make("Car");
        car->transform().SetPositionAndRotation({10.0f, 1.0f, 20.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f));
        GameObject& rig = make("Rig");
        rig.transform().SetPosition({-30.0f, 40.0f, -50.0f});
        follow = &rig.AddComponent<engine::FollowCamera>();
        follow->distance = 7.0f;
        follow->height = 3.0f;
    }
    // Where the camera settles behind a target: along its heading, at the set distance and height.
    Vector3 settled(const engine::Transform& target) const {
        Vector3 behind = target.position() - target.forward() * follow->distance;
        // Height is taken from the target's position alone and replaces whatever the heading gave:
        // a car at y 1 with height 3 puts the camera at y 4.
        behind.y = target.position().y + follow->height;
        return behind;
    }
    GameObject* car = nullptr;
    engine::FollowCamera* follow = nullptr;
};

TEST_F(FollowCameraTest, SettlesBehindAndAboveTheTargetLookingAtIt) {
    follow->SetTarget(&car->transform());
    const float startGap = Vector3::Distance(follow->transform().position(), settled(car->transform()));
    runFor(0.5);
    const float midGap = Vector3::Distance(follow->transform().position(), settled(car->transform()));
    // Half a second in, the camera only has to be nearer than it was; the tight comparison waits
    // for the ten seconds that follow.
    EXPECT_LT(midGap, startGap);
    runFor(10.0);
    EXPECT_TRUE(Near(follow->transform().position(), settled(car->transform()), 1e-2f));
    const Vector3 toCar = (car->transform().position() - follow->transform().position()).normalized();
    EXPECT_TRUE(Near(follow->transform().forward(), toCar, 1e-4f));
}

TEST_F(FollowCameraTest, FollowsANewTargetAndStaysPutWithout) {
    GameObject& jet = make("Jet");
    jet.transform().SetPositionAndRotation({-100.0f, 30.0f, 0.0f}, Quaternion::Euler(0.0f, -45.0f, 0.0f));
    follow->SetTarget(&car->transform());
    runFor(10.0);
    follow->SetTarget(&jet.transform());
    runFor(10.0);
    EXPECT_TRUE(Near(follow->transform().position(), settled(jet.transform()), 1e-2f));

    engine::Object::Destroy(&jet);
    // Lets a frame pass after Destroy before the position is noted, so the comparison covers only
    // frames without a target.
    step();
    const Vector3 before = follow->transform().position();
    runFor(1.0);
    EXPECT_EQ(follow->transform().position(), before);
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(CameraEffectsTest, MouseAimTurnsItsCameraWithinTheTiltLimits) {
    Camera& first = make("First").AddComponent<Camera>();
    Camera& second = make("Second").AddComponent<Camera>();
    auto& aim = make("Launcher").AddComponent<engine::MouseAim>();
    aim.sensitivity = 2.0f;
    aim.maxPitch = 30.0f;
    aim.minPitch = -20.0f;
    aim.Turn(1.0f, 1.0f);  // nothing to turn yet
    // With no camera set, Turn has no effect and the aim falls back to the component's own forward
    // direction.
    EXPECT_EQ(aim.aimDirection(), aim.transform().forward());

    aim.SetCamera(&first);
    aim.Turn(5.0f, 0.0f);
    // 5 units * sensitivity 2 = 10 degrees of yaw.
    EXPECT_NEAR(first.transform().eulerAngles().y, 10.0f, 1e-3f);
    aim.Turn(0.0f, 4.0f);  // moving up looks up: a negative tilt
    // 4 units * 2 = 8 degrees upward. DeltaAngle gives the signed difference, so an angle reported
    // as 352 still compares as -8.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0.0f, first.transform().eulerAngles().x), -8.0f, 1e-3f);
    aim.Turn(0.0f, 100.0f);
    // -8 - 200 would be -208, so the tilt stops at minPitch, -20. The opposite turn below gives
    // -20 + 200 = 180 and stops at maxPitch, 30.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0.0f, first.transform().eulerAngles().x), -20.0f, 1e-3f);
    aim.Turn(0.0f, -100.0f);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0.0f, first.transform().eulerAngles().x), 30.0f, 1e-3f);
    EXPECT_TRUE(Near(aim.aimDirection(), first.transform().forward()));

    aim.SetCamera(&second);
    const Quaternion firstBefore = first.transform().rotation();
    aim.Turn(-10.0f, 0.0f);
    EXPECT_EQ(first.transform().rotation(), firstBefore);
    // The second camera turns from its own yaw of 0. Had the first camera's 10 degrees been
    // carried over, the result would be -10.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(0.0f, second.transform().eulerAngles().y), -20.0f, 1e-3f);
}

TEST_F(CameraEffectsTest, MouseAimFollowsTheMouseAxesEachFrame) {
    Camera& cam = make("Cam").AddComponent<Camera>();
    auto& aim = make("Launcher").AddComponent<engine::MouseAim>();
    aim.SetCamera(&cam);
    aim.sensitivity = 2.0f;
    engine::InputSystem& input = engine().system<engine::InputSystem>();
    input.setMousePosition({100.0f, 100.0f});
    // Gives the input a frame at the starting position, so the yaw noted next already includes any
    // turn caused by the first placement of the mouse.
    step();
    const float yawBefore = cam.transform().eulerAngles().y;
    input.setMousePosition({100.0f + 50.0f, 100.0f});  // 50 pixels right: 5 axis units at 0.1 a pixel
    step();
    // 50 pixels * 0.1 = 5 axis units, and 5 * sensitivity 2 = 10 degrees.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(yawBefore, cam.transform().eulerAngles().y), 10.0f, 1e-3f);

    aim.readInput = false;
    input.setMousePosition({300.0f, 100.0f});
    step();
    // The mouse moved another 150 pixels, which would add 30 degrees if input were still read; the
    // yaw has to stay at the earlier 10.
    EXPECT_NEAR(engine::Mathf::DeltaAngle(yawBefore, cam.transform().eulerAngles().y), 10.0f, 1e-3f);
}

}  // namespace
