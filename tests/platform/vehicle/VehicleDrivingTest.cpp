#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/platform/vehicle/VehicleScene.h"

namespace vehicletest {
namespace {

using VehicleDriving = VehicleScene;

TEST_F(VehicleDriving, FullRaceLevelsOffAtTopSpeedWhereverTopSpeedIsSet) {
    ground();
    Vehicle& v = car();
    runFor(1.0);
    v.race = 1;
    runFor(2.0);
    EXPECT_NEAR(v.forwardSpeed(), 2.0f * v.engineAcceleration, 0.5f);  // it pulls from rest
    // Boost, release, and a slower cap: it levels off at each, climbing with drive and falling back with
    // engine braking.
    for (const float top : {100.0f, 150.0f, 100.0f, 40.0f}) {
        SCOPED_TRACE(top);
        v.topSpeed = top;
        runFor(12.0);
        float low = 1e9f, high = -1e9f;
        drive(1.0, [&] {
            low = std::min(low, v.forwardSpeed());
            high = std::max(high, v.forwardSpeed());
        });
        EXPECT_NEAR(low, top * kKmh, 0.02f * top * kKmh);
        EXPECT_NEAR(high, top * kKmh, 0.02f * top * kKmh);
    }
    // All that time straight ahead, on four wheels.
    EXPECT_NEAR(position(v).x, 0.0f, 0.05f);
    EXPECT_NEAR(heading(v), 0.0f, 0.5f);
    EXPECT_GT(upright(v), 0.999f);
    EXPECT_EQ(v.groundedWheels(), 4);
}

TEST_F(VehicleDriving, RaceTheOtherWayBrakesToAStopThenDrivesTheOtherWay) {
    ground();
    Vehicle& v = car();
    v.topSpeed = 72;  // 20 m/s
    v.race = 1;
    runFor(8.0);
    ASSERT_NEAR(v.forwardSpeed(), 20.0f, 0.3f);

    // Reverse while rolling forward: the brakes, never the engine, until it stops; then it backs up to the
    // reverse top speed.
    v.race = -1;
    const float startZ = position(v).z;
    float stopZ = 0.0f, last = v.forwardSpeed();
    bool stopped = false, slowedSteadily = true;
    drive(8.0, [&] {
        const float now = v.forwardSpeed();
        if (!stopped) {
            slowedSteadily = slowedSteadily && now < last;
            if (now <= 0.0f) {
                stopped = true;
                stopZ = position(v).z;
            }
        }
        last = now;
    });
    ASSERT_TRUE(stopped);
    EXPECT_TRUE(slowedSteadily);
    const float brakingDistance = 20.0f * 20.0f / (2.0f * v.brakeDeceleration);
    EXPECT_NEAR(stopZ - startZ, brakingDistance, 0.1f * brakingDistance);
    EXPECT_NEAR(v.forwardSpeed(), -v.reverseTopSpeed * kKmh, 0.02f * v.reverseTopSpeed * kKmh);
    EXPECT_LT(position(v).z, stopZ - 20.0f);

    // Forward while rolling backwards brakes the same way, then drives forward again.
    v.race = 1;
    runFor(0.5);
    EXPECT_LT(v.forwardSpeed(), 0.0f);
    EXPECT_GT(v.forwardSpeed(), -v.reverseTopSpeed * kKmh + 4.0f);
    runFor(2.0);
    EXPECT_GT(v.forwardSpeed(), 5.0f);
}

TEST_F(VehicleDriving, WithoutRaceItRollsToAStopAndStaysThere) {
    ground();
    Vehicle& v = car();
    v.race = 1;
    runFor(10.0);
    const float speed = v.forwardSpeed();
    ASSERT_NEAR(speed, 100.0f * kKmh, 0.5f);
    v.race = 0;
    const float startZ = position(v).z;
    runFor(15.0);
    EXPECT_NEAR(v.forwardSpeed(), 0.0f, 1e-3f);
    // Engine braking, not the brakes: it rolls about as far as coastDeceleration takes it.
    const float rolled = position(v).z - startZ;
    const float coasting = speed * speed / (2.0f * v.coastDeceleration);
    EXPECT_NEAR(rolled, coasting, 0.05f * coasting);
    const Vector3 parked = position(v);
    runFor(10.0);
    EXPECT_LT(Vector3::Distance(position(v), parked), 0.001f);
}

// Accumulates the change of heading frame by frame, so a turn past 180 degrees still counts.
class HeadingTracker {
  public:
    explicit HeadingTracker(float start) : last_(start) {}
    void update(float now) {
        float delta = now - last_;
        if (delta > 180.0f) delta -= 360.0f;
        if (delta < -180.0f) delta += 360.0f;
        turned_ += delta;
        last_ = now;
    }
    float turned() const { return turned_; }

  private:
    float last_;
    float turned_ = 0.0f;
};

TEST_F(VehicleDriving, FullSteeringTurnsAtAnySpeedWithoutTipping) {
    struct Case {
        float topSpeed;   // km/h, reached before steering
        float steering;   // held for three seconds
        float minTurned;  // degrees the heading must turn in that time, in the steering's direction
    };
    const Case cases[] = {{20, 1, 150}, {60, -1, 60}, {100, 1, 35}, {150, -1, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.topSpeed);
        engine_.reset();
        engine_ = testing_support::startEngine();
        ground();
        Vehicle& v = car({0, 1, 0}, 8000);
        v.topSpeed = c.topSpeed;
        v.race = 1;
        runFor(12.0);
        ASSERT_NEAR(v.forwardSpeed(), c.topSpeed * kKmh, 0.5f);
        HeadingTracker tracker(heading(v));
        float lowestUp = 1.0f;
        int fewestGrounded = 4;
        const auto watch = [&] {
            tracker.update(heading(v));
            lowestUp = std::min(lowestUp, upright(v));
            fewestGrounded = std::min(fewestGrounded, v.groundedWheels());
        };
        v.steering = c.steering;
        drive(3.0, watch);
        EXPECT_GT(tracker.turned() * c.steering, c.minTurned);
        EXPECT_LT(std::abs(v.steerAngle()), v.maxSteerAngle + 1e-3f);
        // Then a slalom, flinging it from full left to full right.
        for (int swing = 0; swing < 6; ++swing) {
            v.steering = swing % 2 == 0 ? -1.0f : 1.0f;
            drive(1.0, watch);
        }
        EXPECT_GT(lowestUp, 0.98f);
        EXPECT_EQ(fewestGrounded, 4);
        EXPECT_GT(v.forwardSpeed(), 0.8f * c.topSpeed * kKmh);
    }
}

TEST_F(VehicleDriving, ParkedItHoldsStillOnFlatGroundAndSlopesAndStillDrivesOff) {
    struct Case {
        float slope;  // degrees, nose down
        float yaw;    // the car's heading on the slope, degrees
    };
    for (const Case c : {Case{0, 0}, Case{10, 0}, Case{10, 90}, Case{15, 180}}) {
        SCOPED_TRACE(testing::Message() << c.slope << " / " << c.yaw);
        engine_.reset();
        engine_ = testing_support::startEngine();
        const Quaternion tilt = Quaternion::Euler(c.slope, 0, 0);
        ground(tilt);
        Vehicle& v = car(tilt * Vector3{0, 1, 0}, 1500, tilt * Quaternion::Euler(0, c.yaw, 0));
        runFor(3.0);
        const Vector3 parked = position(v);
        runFor(20.0);  // far longer than a resting body takes to fall asleep
        EXPECT_LT(Vector3::Distance(position(v), parked), 0.01f);
        EXPECT_EQ(v.groundedWheels(), 4);
        v.race = 1;
        runFor(2.0);
        EXPECT_GT(Vector3::Distance(position(v), parked), 5.0f);
    }
}

}  // namespace
}  // namespace vehicletest
