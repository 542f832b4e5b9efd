/*
 * Checks the scalar math helpers against numbers worked out by hand. The plain functions get
 * single calls or small tables of inputs and expected results. The smoothing functions are run
 * frame by frame instead, because each call reads and updates a velocity that the caller keeps, so
 * the test feeds the returned value and the same velocity variable into the next call. Those loops
 * check a rule at every step, such as no overshoot, and the end value afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/Mathf.h"

namespace engine {
namespace {

// The result lies above -180 and up to 180 inclusive, so a half turn comes out as +180 whichever
// way it is asked for: 0 to -180 gives 180, not -180.
TEST(MathfDeltaAngle, ShortestDifferenceInHalfOpenRange) {
    struct Case {
        float current, target, expected;
    };
    const Case cases[] = {
        {0, 90, 90},   {0, 270, -90}, {0, 180, 180},  {180, 0, 180}, {0, -180, 180},     {10, 350, -20},
        {350, 10, 20}, {0, 540, 180}, {-720, 30, 30}, {45, 45, 0},   {1000, -1000, 160},  // -2000 wraps to
                                                                                          // 160
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.expected, 1e-4)
            << c.current << " -> " << c.target;
    }
}

TEST(MathfAngles, LerpAndMoveTowardsGoTheShortWay) {
    // The result is not wrapped back into one turn: the short way from 350 to 10 is +20, and half
    // of that gives 360 rather than 0.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360, 1e-4);
    EXPECT_NEAR(Mathf::LerpAngle(10, 350, 2.0f), -10, 1e-4);  // t is clamped
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355, 1e-4);
    // The remaining 20 degrees fit into a step of 30, so the target comes back exactly as passed
    // in, 10 and not 370.
    EXPECT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(10, 350, 5), 5, 1e-4);
}

TEST(MathfWrap, RepeatAndPingPong) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // Negative t is where a plain remainder goes wrong. For -0.5 and length 2, Repeat gives 1.5,
    // while PingPong mirrors it to 0.5. At t equal to the length, Repeat has already wrapped to 0
    // but PingPong is at its peak, 2.
    const Case cases[] = {
        {0, 2, 0, 0}, {1.5f, 2, 1.5f, 1.5f}, {3, 2, 1, 1}, {5, 2, 1, 1}, {-0.5f, 2, 1.5f, 0.5f}, {2, 2, 0, 2},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-5) << c.t;
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-5) << c.t;
    }
    EXPECT_NEAR(Mathf::Repeat(370, 360), 10, 1e-4);
    EXPECT_NEAR(Mathf::Repeat(-10, 360), 350, 1e-4);
}

TEST(MathfBasics, SignClampLerpRounding) {
    // Zero counts as positive, and so does negative zero, so the result can be used as a direction
    // factor without a zero case.
    EXPECT_EQ(Mathf::Sign(0), 1);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1);
    EXPECT_EQ(Mathf::Sign(-3), -1);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-1.5f, -1.0f, 1.0f), -1.0f);
    EXPECT_EQ(Mathf::Clamp01(0.25f), 0.25f);
    EXPECT_EQ(Mathf::Lerp(2, 4, 1.5f), 4);
    EXPECT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    // The range may run downwards: (5 - 4) / (2 - 4) is -0.5, which is then clamped to 0.
    EXPECT_EQ(Mathf::InverseLerp(4, 2, 5), 0.0f);
    EXPECT_EQ(Mathf::InverseLerp(3, 3, 3), 0.0f);  // empty range, no division by zero
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 4), 4);
    EXPECT_EQ(Mathf::MoveTowards(0, -10, 4), -4);
    EXPECT_EQ(Mathf::MoveTowards(9, 10, 4), 10);
    // Halves go to the even neighbour, so 2.5 rounds down to 2 while 3.5 rounds up to 4.
    EXPECT_EQ(Mathf::RoundToInt(2.5f), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);
    EXPECT_EQ(Mathf::RoundToInt(-2.6f), -3);
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(0.1f), 1);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
    // The curve is t * t * (3 - 2t): 0.0625 * 2.5 = 0.15625, times the range of 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0, 10, 3.0f), 10.0f);
}

TEST(MathfApproximately, RelativeTolerance) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    // The tolerance grows with the operands: a gap of 0.5 passes at a million, although 0.00001 is
    // already too much at 1.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Mathf::Approximately(1e6f, 1e6f + 2.0f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    // Near zero a relative tolerance shrinks to almost nothing, so even 1e-30 differs from 0.
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

struct DampCase {
    float from, to, smoothTime, deltaTime;
};

class MathfSmoothDamp : public ::testing::TestWithParam<DampCase> {};

TEST_P(MathfSmoothDamp, NeverOvershootsAndReachesTarget) {
    const DampCase c = GetParam();
    // Multiplying by the direction lets the same two checks serve rising and falling cases.
    const float direction = Mathf::Sign(c.to - c.from);
    float value = c.from;
    float velocity = 0;
    // The ten extra frames matter when a frame is longer than the smoothing time: 0.05 and 0.5
    // give 1 + 5 = 6 seconds, about 12 frames instead of 2.
    for (float t = 0; t < 20 * c.smoothTime + 10 * c.deltaTime; t += c.deltaTime) {
        const float next =
            Mathf::SmoothDamp(value, c.to, velocity, c.smoothTime, Mathf::Infinity, c.deltaTime);
        ASSERT_GE((next - value) * direction, 0) << "moved away at t=" << t;
        ASSERT_LE((next - c.to) * direction, 0) << "overshot at t=" << t;
        value = next;
    }
    EXPECT_NEAR(value, c.to, 1e-3f * std::fabs(c.to - c.from));
}

INSTANTIATE_TEST_SUITE_P(Cases, MathfSmoothDamp,
                         ::testing::Values(DampCase{0, 10, 0.3f, 0.02f}, DampCase{5, -5, 1.0f, 1.0f / 60},
                                           DampCase{0, 1, 0.05f, 0.5f}, DampCase{-100, 100, 2.0f, 0.1f}));

TEST(MathfSmoothDampLimits, MaxSpeedAndZeroTime) {
    float value = 0;
    float velocity = 0;
    for (int frame = 0; frame < 200; ++frame) {
        const float next = Mathf::SmoothDamp(value, 100, velocity, 0.5f, 5.0f, 0.02f);
        // The speed is measured from the step actually taken, with 0.1% of slack for float
        // rounding.
        EXPECT_LE((next - value) / 0.02f, 5.0f * 1.001f) << "frame " << frame;
        value = next;
    }
    // 200 frames of 0.02 are 4 seconds, and at most 5 units per second allows 20 units. More than
    // 10 shows that the limit does not slow the motion far below that.
    EXPECT_GT(value, 10.0f);
    EXPECT_LT(value, 20.0f);

    // Arriving fast enough to jump past the target lands exactly on it and stops.
    velocity = 100;
    EXPECT_EQ(Mathf::SmoothDamp(0, 1, velocity, 1.0f, Mathf::Infinity, 0.1f), 1.0f);
    EXPECT_EQ(velocity, 0.0f);
    velocity = -100;
    EXPECT_EQ(Mathf::SmoothDamp(0, -1, velocity, 1.0f, Mathf::Infinity, 0.1f), -1.0f);
    EXPECT_EQ(velocity, 0.0f);

    velocity = 3;
    // A frame of zero length must leave both the value and the velocity alone; a velocity worked
    // out as distance over time would be 0 / 0 here.
    EXPECT_EQ(Mathf::SmoothDamp(2, 10, velocity, 0.5f, Mathf::Infinity, 0.0f), 2.0f);
    EXPECT_EQ(velocity, 3.0f);
}

TEST(MathfSmoothDampAngle, GoesThroughTheWrap) {
    float angle = 350;
    float velocity = 0;
    for (int frame = 0; frame < 300; ++frame) {
        const float next = Mathf::SmoothDampAngle(angle, 10, velocity, 0.2f, Mathf::Infinity, 0.02f);
        // The angle is left to grow past 360, so turning the short way from 350 shows up as a
        // value that does not fall.
        ASSERT_GE(next, angle) << "turned the long way at frame " << frame;
        angle = next;
    }
    // 370 is the target 10 plus the full turn that was crossed.
    EXPECT_NEAR(angle, 370, 1e-2);
}

}  // namespace
}  // namespace engine
