/*
 * Checks how control input becomes motion: held inputs are smoothed, scaled by turning rates that
 * flooding reduces, limited by pitch and applied to the rigid body, while the throttle axis drives
 * thrust, wake and propeller. It also covers tagged pickups, the aim view and the torque that
 * steers a nose onto a target. Most tests add the controller through steering(), set its limits,
 * let a step start it and then compare its state or the hull's attitude with figures worked out by
 * hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SubmarineKit.h"
#include "game/submarine/PIDController.h"
#include "game/submarine/PrecisionController.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/PlayerPrefs.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

class SubmarineControlTest : public submarine_testing::SubmarineTest {
  protected:
    // With smoothing 1 an input reaches its full value in one frame, so measured turns match the
    // rates without a run-up. Each call adds another controller, so a test calls it once.
    game::SubmarineController& steering(float smoothing = 1.0f) {
        auto& c = controller();
        c.steeringControlsSpeed = smoothing;
        return c;
    }
    float yaw() const { return sub->transform().eulerAngles().y; }
    // Sets the axis directly, with no lever in between.
    void throttle(float value) { engine().system<engine::InputSystem>().setAxis("Throttle", value); }
};

TEST_F(SubmarineControlTest, FloodingMovesTheRatesFromDryToFloodedUnclamped) {
    auto& c = steering();
    c.maxTurningStrengthX = c.maxTurningStrengthY = 40.0f;
    c.damagedMaxTurningStrengthX = c.damagedMaxTurningStrengthY = 10.0f;
    step();
    EXPECT_EQ(c.currentMaxTurningStrengthX, 40.0f);
    // The rate is 40 - 30 * fraction: 25 at one half, 10 when full, and -5 at 1.5, since nothing
    // stops the fraction at 1.
    for (auto [fraction, rate] :
         std::vector<std::pair<float, float>>{{0, 40}, {0.5f, 25}, {1, 10}, {1.5f, -5}}) {
        c.SetControlsResponsiveness(fraction);
        EXPECT_FLOAT_EQ(c.currentMaxTurningStrengthX, rate) << fraction;
        EXPECT_FLOAT_EQ(c.currentMaxTurningStrengthY, rate) << fraction;
    }
}

TEST_F(SubmarineControlTest, AHeldTurnYawsAtTheDryRateAndAtTheFloodedRateWhenFull) {
    auto& c = steering();
    c.maxTurningStrengthY = 40.0f;
    c.damagedMaxTurningStrengthY = 10.0f;
    step();
    // One second at 40 degrees per second gives 40, one more at the flooded rate of 10 gives 50,
    // and a second of left turn, still flooded, takes 10 off again.
    c.BeginInputHorizontal(1);
    runFor(1.0);
    EXPECT_NEAR(yaw(), 40.0f, 1.5f);
    c.SetControlsResponsiveness(1.0f);
    runFor(1.0);
    EXPECT_NEAR(yaw(), 50.0f, 1.5f);
    c.BeginInputHorizontal(-1);
    runFor(1.0);
    EXPECT_NEAR(yaw(), 40.0f, 1.5f) << "left turns back";
}

// Each frame closes a fixed share of the gap between the smoothed value and the input. At 0.5 a
// held button gives 0.5, then 0.5 + 0.25 = 0.75, and after the release half of that, 0.375.
TEST_F(SubmarineControlTest, InputsAreSmoothedPerFrameAndNeverFollowedWithZeroSpeed) {
    auto& slow = steering(0.5f);
    step();
    slow.BeginInputHorizontal(1);
    step();
    EXPECT_FLOAT_EQ(slow.h, 0.5f);
    step();
    EXPECT_FLOAT_EQ(slow.h, 0.75f);
    slow.EndInputHorizontal();
    step();
    EXPECT_FLOAT_EQ(slow.h, 0.375f) << "a released button decays, the turn goes on a while";
    slow.steeringControlsSpeed = 0.0f;
    // Cleared by hand, because with speed 0 the leftover 0.375 would never decay and the hull
    // would go on yawing.
    slow.h = 0.0f;
    slow.BeginInputVertical(1);
    runFor(1.0);
    EXPECT_EQ(slow.v, 0.0f);
    EXPECT_EQ(slow.currentTurningStrengths.x, 0.0f);
}

TEST_F(SubmarineControlTest, PastThePitchLimitOnlyATurnBackTowardLevelIsAllowed) {
    auto& c = steering();
    c.maxPitchAngle = 45.0f;
    sub->transform().SetRotation(Quaternion::Euler(50, 0, 0));  // nose 50 degrees down
    step();
    // The nose is down past 45 degrees and 1 would push it further, so the pitch strength is cut
    // to zero while the yaw passes through.
    c.BeginInputVertical(1);
    c.BeginInputHorizontal(1);
    step();
    EXPECT_EQ(c.currentTurningStrengths.x, 0.0f);
    EXPECT_GT(c.currentTurningStrengths.y, 0.0f) << "the yaw still works";
    c.BeginInputVertical(-1);
    step();
    EXPECT_LT(c.currentTurningStrengths.x, 0.0f);
    // The height part of the nose direction is negative while it points down, so a larger value
    // means the nose has lifted.
    const float pitchBefore = sub->transform().forward().y;
    runFor(0.5);
    EXPECT_GT(sub->transform().forward().y, pitchBefore) << "climbs back toward level";

    // The mirrored case: with the nose too high, -1 is refused and 1 is let through.
    sub->transform().SetRotation(Quaternion::Euler(-50, 0, 0));  // nose up
    c.BeginInputVertical(-1);
    step();
    EXPECT_EQ(c.currentTurningStrengths.x, 0.0f);
    c.BeginInputVertical(1);
    step();
    EXPECT_GT(c.currentTurningStrengths.x, 0.0f);
}

TEST_F(SubmarineControlTest, AKnockThatRollsTheHullIsUndoneInTheNextPhysicsStep) {
    steering();
    step();
    // A pitch of 10, a yaw of 30 and a roll of 35 degrees. Only the roll may go: a level right
    // side has no height part, and the nose keeps its dip of about -0.17.
    sub->GetComponent<engine::Rigidbody>()->SetRotation(Quaternion::Euler(10, 30, 35));
    step();
    const Vector3 right = sub->transform().right();
    EXPECT_NEAR(right.y, 0.0f, 1e-3f);
    EXPECT_NEAR(sub->transform().forward().y, (Quaternion::Euler(10, 30, 35) * Vector3::forward()).y, 2e-2f)
        << "the nose keeps its heading";
}

TEST_F(SubmarineControlTest, TheThrottleDrivesThrustWakeAndPropellerBothWays) {
    auto& c = steering();
    c.maxThrust = 100.0f;
    c.maxWakeParticleEmission = 40.0f;
    c.maxWakeParticleSpeed = 3.0f;
    c.maxPropellerSpeed = 360.0f;
    step();
    struct Case {
        float throttle;
        float thrust;
        float rate;
    };
    for (const Case& k :
         std::vector<Case>{{1.0f, 100.0f, 40.0f}, {0.0f, 0.0f, 0.0f}, {-0.5f, -50.0f, -20.0f}}) {
        throttle(k.throttle);
        // This step lets the new throttle take effect before the starting angle is read, so the
        // next one measures a single speed.
        step();
        const float before = propeller->localEulerAngles().y;
        // One frame of 0.1 s at 360 degrees per second turns the propeller 36 degrees at full
        // throttle and -18 at half astern.
        step(0.1);
        EXPECT_FLOAT_EQ(c.thrust, k.thrust) << k.throttle;
        EXPECT_FLOAT_EQ(wake->emission.rateOverTime, k.rate) << k.throttle;
        float turned = propeller->localEulerAngles().y - before;
        // The angle wraps at a full turn. Going from 350 to 26 reads as -324, which becomes the
        // true 36.
        if (turned > 180.0f) turned -= 360.0f;
        if (turned < -180.0f) turned += 360.0f;
        EXPECT_NEAR(turned, k.throttle * 36.0f, 0.5f) << k.throttle;
    }
    // The earlier cases have already pushed the hull, so the speed is measured from rest.
    body->SetVelocity({});
    throttle(1.0f);
    runFor(0.5);
    EXPECT_GT(body->velocity().z, 1.0f) << "thrust pushes along the nose";
}

// The pickups carry no behaviour of their own, so it is the submarine's controller that reacts to
// the tag, storing 1 under the tag's name. An unknown tag leaves the object in place.
TEST_F(SubmarineControlTest, EnteringAPickupNotesItsTagAndRemovesIt) {
    steering();
    struct Case {
        const char* tag;
        bool taken;
    };
    for (const Case& k : std::vector<Case>{{"MTorpedos", true}, {"GTorpedos", true}, {"Untagged", false}}) {
        engine::GameObject& pickup = make(std::string("Pickup") + k.tag);
        pickup.SetTag(k.tag);
        pickup.transform().SetPosition({0, 0, 0.5f});
        pickup.AddComponent<engine::SphereCollider>().SetIsTrigger(true);
        runFor(0.1);
        EXPECT_EQ(count(std::string("Pickup") + k.tag), k.taken ? 0 : 1) << k.tag;
        if (k.taken) {
            EXPECT_EQ(engine::PlayerPrefs::GetInt(k.tag), 1) << k.tag;
        }
    }
}

TEST_F(SubmarineControlTest, TheAimButtonTogglesANarrowViewWithTheSight) {
    engine::GameObject& camera = make("ChaseCamera");
    auto& view = camera.AddComponent<engine::Camera>();
    // Starting at 45 shows that leaving the aim mode sets a fixed 60 and does not restore the
    // earlier view.
    view.fieldOfView = 45.0f;
    auto& aim = sub->AddComponent<game::PrecisionController>();
    aim.playerCamera = &view;
    aim.rearSightImage = icon;
    step();
    EXPECT_FALSE(icon->enabled());
    aim.SwitchAimMode();
    EXPECT_EQ(view.fieldOfView, 15.0f);
    EXPECT_TRUE(icon->enabled());
    aim.SwitchAimMode();
    EXPECT_EQ(view.fieldOfView, 60.0f);
    EXPECT_FALSE(icon->enabled());
}

// No controller is added, so nothing levels or turns the hull while the torques are compared.
TEST_F(SubmarineControlTest, TheSteeringTorqueTurnsTheNoseOntoTheTargetYawFirst) {
    step();
    const engine::Transform& at = sub->transform();
    const Vector3 limit{5, 5, 5};
    EXPECT_EQ(game::PIDController::GetTorque(at, *body, {0, 0, 50}, 10, 1, 1, limit), Vector3::zero());
    // The target is 90 degrees to the right, and 90 * 0.01 gives 0.9.
    const Vector3 right = game::PIDController::GetTorque(at, *body, {50, 10, 0}, 10, 0.01f, 1, limit);
    EXPECT_NEAR(right.y, 0.9f, 1e-3f);
    EXPECT_EQ(right.x, 0.0f) << "pitch waits until the target is within the yaw threshold";
    // The target is 45 degrees up and straight ahead, so pitch is free to act; 45 times a gain of
    // 1 is cut to the limit of 5.
    const Vector3 above = game::PIDController::GetTorque(at, *body, {0, 10, 10}, 10, 1, 1, limit);
    EXPECT_EQ(above.x, -5.0f) << "nose up, clamped";
    EXPECT_EQ(above.y, 0.0f);
    body->SetAngularVelocity({0, 0, 2});
    step();
    const Vector3 rolling = game::PIDController::GetTorque(at, *body, {0, 0, 50}, 10, 1, 1, limit);
    EXPECT_LT(rolling.z, 0.0f) << "roll is only damped";
}

}  // namespace
