/*
 * Checks the 2D and 3D vector types: length and direction, products, angles, projection,
 * interpolation, conversion and limited movement. Most tests are single calls with small numbers
 * that can be followed by hand, compared exactly where the arithmetic is exact or the input is
 * returned unchanged, and with a tolerance otherwise. The smoothing test is a simulation in which
 * position and velocity carry over from frame to frame. Degenerate input recurs throughout, since
 * zero and opposite vectors are where a division by a length would produce NaN.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "tests/platform/math/MathTestUtil.h"

namespace engine {
namespace {

using mathtest::Near;

TEST(VectorNormalize, UnitLengthAndZeroGivesZero) {
    EXPECT_TRUE(Near(Vector3{3, 0, 4}.normalized(), Vector3{0.6f, 0, 0.8f}));
    EXPECT_TRUE(Near(Vector2{0, -5}.normalized(), Vector2{0, -1}));
    // Vectors this short count as having no direction. Dividing by such a length would blow
    // rounding noise up to a full unit vector.
    for (Vector3 tiny : {Vector3::zero(), Vector3{1e-7f, 0, 0}, Vector3{0, -1e-9f, 1e-9f}}) {
        const Vector3 n = tiny.normalized();
        EXPECT_EQ(n, Vector3::zero()) << ::testing::PrintToString(n);
    }
    EXPECT_EQ((Vector2{1e-8f, 0}).normalized(), Vector2::zero());
    Vector3 v{0, 0, 0};
    v.Normalize();
    // The version that works in place needs the same guard, because 0 / 0 gives NaN.
    EXPECT_FALSE(std::isnan(v.x));
    // 4 + 9 + 36 = 49.
    EXPECT_FLOAT_EQ((Vector3{2, 3, 6}).magnitude(), 7.0f);
    EXPECT_FLOAT_EQ((Vector3{2, 3, 6}).sqrMagnitude(), 49.0f);
}

TEST(VectorCross, FollowsTheLeftHandedAxes) {
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up());
    // By components: 2 * 6 - 3 * 5 = -3, 3 * 4 - 1 * 6 = 6 and 1 * 5 - 2 * 4 = -3.
    EXPECT_EQ(Vector3::Cross(Vector3{1, 2, 3}, Vector3{4, 5, 6}), (Vector3{-3, 6, -3}));
}

// Results are in degrees. An arc cosine of the dot product would fail the small-angle check: the
// cosine of 1e-4 radians rounds to exactly 1 in float, which gives an angle of 0.
TEST(VectorAngle, UnsignedAndSigned) {
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), Vector3::right()), 90, 1e-5);
    EXPECT_NEAR(Vector3::Angle(Vector3{2, 0, 0}, Vector3{1, 0, 0}), 0, 1e-5);
    EXPECT_NEAR(Vector3::Angle(Vector3::up(), Vector3{0, -4, 0}), 180, 1e-5);
    EXPECT_NEAR(Vector3::Angle(Vector3::up(), Vector3{1, 1, 0}), 45, 1e-5);
    // An angle to a zero vector is undefined and comes back as 0.
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0);
    // Small angles keep their precision.
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), Vector3{1e-4f, 0, 1}), 1e-4f * Mathf::Rad2Deg, 1e-7);

    // The sign depends on the axis given: a turn from forward to right is positive about up and
    // negative about down.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90, 1e-5);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90, 1e-5);
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::down()), -90, 1e-5);

    EXPECT_NEAR(Vector2::Angle(Vector2::right(), Vector2{-1, -1}), 135, 1e-5);
    // In 2D, counterclockwise is positive, so right to up is +90.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90, 1e-5);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90, 1e-5);
    // A half turn has no sense of direction and is +180 both ways round.
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::right(), Vector2::left()), 180, 1e-5);
    EXPECT_NEAR(Vector2::SignedAngle(Vector2::left(), Vector2::right()), 180, 1e-5);
}

TEST(VectorProjection, ProjectPlaneAndReflect) {
    // The length of the second vector cancels out: the dot product 4 over its squared length 4 is
    // 1, times (0, 2, 0).
    EXPECT_TRUE(Near(Vector3::Project(Vector3{1, 2, 3}, Vector3{0, 2, 0}), Vector3{0, 2, 0}));
    EXPECT_TRUE(Near(Vector3::Project(Vector3{1, 1, 0}, Vector3{2, 0, 0}), Vector3{1, 0, 0}));
    // That squared length is 0 here, so the result has to be zero instead of a division by it.
    EXPECT_EQ(Vector3::Project(Vector3{1, 2, 3}, Vector3::zero()), Vector3::zero());
    // What is left after taking away the part along the normal, which need not be of unit length.
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(Vector3{1, 2, 3}, Vector3{0, 5, 0}), Vector3{1, 0, 3}));
    // The vector minus twice its part along the normal: the dot product is -1, so y goes from -1
    // to 1.
    EXPECT_TRUE(Near(Vector3::Reflect(Vector3{1, -1, 0}, Vector3::up()), Vector3{1, 1, 0}));
    EXPECT_TRUE(Near(Vector3::Reflect(Vector3{0, 0, 2}, Vector3::back()), Vector3{0, 0, -2}));
}

TEST(VectorMoveAndClamp, LimitsTheStep) {
    EXPECT_TRUE(Near(Vector3::MoveTowards(Vector3::zero(), Vector3{10, 0, 0}, 3), Vector3{3, 0, 0}));
    EXPECT_EQ(Vector3::MoveTowards(Vector3{1, 1, 1}, Vector3{1, 2, 1}, 5), (Vector3{1, 2, 1}));
    // Start and target coincide and the step is 0, so scaling the gap by step over distance would
    // be 0 / 0.
    EXPECT_EQ(Vector3::MoveTowards(Vector3{1, 1, 1}, Vector3{1, 1, 1}, 0), (Vector3{1, 1, 1}));
    EXPECT_TRUE(Near(Vector2::MoveTowards(Vector2{0, 0}, Vector2{0, -8}, 2), Vector2{0, -2}));

    // Length 5 is cut to 2 by a factor of 0.4, which keeps the direction.
    EXPECT_TRUE(Near(Vector3::ClampMagnitude(Vector3{3, 4, 0}, 2), Vector3{1.2f, 1.6f, 0}));
    // Length 0.5 is under the limit, so the vector passes through unscaled.
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3{0.3f, 0.4f, 0}, 2), (Vector3{0.3f, 0.4f, 0}));
    EXPECT_TRUE(Near(Vector2::ClampMagnitude(Vector2{0, 10}, 1), Vector2{0, 1}));
}

TEST(VectorLerp, ClampedAndUnclamped) {
    const Vector3 a{0, 0, 0}, b{2, 4, -6};
    EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), (Vector3{1, 2, -3}));
    EXPECT_EQ(Vector3::Lerp(a, b, 2.0f), b);
    EXPECT_EQ(Vector3::Lerp(a, b, -1.0f), a);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 2.0f), (Vector3{4, 8, -12}));
    EXPECT_EQ(Vector2::Lerp(Vector2{0, 0}, Vector2{1, 1}, 3.0f), Vector2::one());
    EXPECT_EQ(Vector2::LerpUnclamped(Vector2{0, 0}, Vector2{1, 1}, -1.0f), (Vector2{-1, -1}));
}

TEST(VectorComponentwise, ScaleMinMaxDistanceDot) {
    EXPECT_EQ(Vector3::Scale(Vector3{1, 2, 3}, Vector3{-1, 0, 2}), (Vector3{-1, 0, 6}));
    EXPECT_EQ(Vector3::Min(Vector3{1, 5, -3}, Vector3{2, 0, -4}), (Vector3{1, 0, -4}));
    EXPECT_EQ(Vector3::Max(Vector3{1, 5, -3}, Vector3{2, 0, -4}), (Vector3{2, 5, -3}));
    EXPECT_EQ(Vector2::Max(Vector2{1, 5}, Vector2{2, 0}), (Vector2{2, 5}));
    EXPECT_FLOAT_EQ(Vector3::Distance(Vector3{1, 1, 1}, Vector3{3, 4, 7}), 7.0f);
    EXPECT_FLOAT_EQ(Vector3::Dot(Vector3{1, 2, 3}, Vector3{4, -5, 6}), 12.0f);
    // The minus applies first, giving (-1, 2, -3), and the two factors then halve it.
    EXPECT_EQ(-(Vector3{1, -2, 3}) * 2.0f / 4.0f, (Vector3{-0.5f, 1, -1.5f}));
}

TEST(VectorConversion, IndexAndTwoThreeD) {
    // A 2D vector converts implicitly, with z set to 0; the way back is the explicit xy(), which
    // drops z.
    const Vector3 fromFlat = Vector2{1, 2};
    EXPECT_EQ(fromFlat, (Vector3{1, 2, 0}));
    EXPECT_EQ((Vector3{4, 5, 6}).xy(), (Vector2{4, 5}));
    Vector3 v{7, 8, 9};
    v[2] = 1;
    EXPECT_EQ(v[0], 7);
    EXPECT_EQ(v.z, 1);
    // Indexing is checked at both ends, and the constant vector below shows the same for read
    // access.
    EXPECT_THROW(v[3], std::out_of_range);
    EXPECT_THROW(v[-1], std::out_of_range);
    const Vector2 w{1, 2};
    EXPECT_EQ(w[1], 2);
    EXPECT_THROW(w[2], std::out_of_range);
}

TEST(VectorRotateTowards, TurnsByAtMostTheLimit) {
    // The third argument limits the turn in degrees and the fourth limits the change in length,
    // independently of each other.
    const Vector3 r = Vector3::RotateTowards(Vector3::forward(), Vector3::right(), 45, 0);
    EXPECT_TRUE(Near(r, Vector3{std::sqrt(0.5f), 0, std::sqrt(0.5f)}));
    // Both limits are wide enough: the turn needs all 90 degrees, and the length grows by 2 out of
    // 10 allowed.
    EXPECT_TRUE(Near(Vector3::RotateTowards(Vector3::forward(), Vector3{3, 0, 0}, 90, 10), Vector3{3, 0, 0}));
    // Length changes by at most the magnitude limit while the direction turns.
    const Vector3 grown = Vector3::RotateTowards(Vector3::forward(), Vector3{0, 0, 5}, 10, 1);
    // The length wants to go from 1 to 5 but may grow by just 1.
    EXPECT_TRUE(Near(grown, Vector3{0, 0, 2}));
    // Opposite vectors still turn, by the step, staying perpendicular-safe (no NaN).
    const Vector3 opposite = Vector3::RotateTowards(Vector3::forward(), Vector3::back(), 90, 0);
    EXPECT_NEAR(opposite.magnitude(), 1, 1e-5);
    // Countless directions are perpendicular to forward, so the test fixes the length and the
    // angle but not which side the turn takes.
    EXPECT_NEAR(Vector3::Angle(opposite, Vector3::forward()), 90, 1e-3);
}

TEST(VectorSmoothDamp, NeverOvershootsAndArrives) {
    Vector3 position{0, 0, 0};
    Vector3 velocity;
    const Vector3 target{10, -5, 2};
    const Vector3 towards = target.normalized();
    float travelled = 0;
    for (int frame = 0; frame < 500; ++frame) {
        const Vector3 next = Vector3::SmoothDamp(position, target, velocity, 0.3f, Mathf::Infinity, 0.02f);
        // Progress is measured along the straight line to the target, so one signed number shows
        // both moving back and overshooting.
        const float step = Vector3::Dot(next - position, towards);
        // The small allowance covers rounding once the motion has nearly settled.
        EXPECT_GE(step, -1e-6f) << "frame " << frame;
        travelled += step;
        position = next;
        // The steps add up to the distance covered from the origin, which may not exceed the
        // target's length of about 11.36.
        ASSERT_LE(travelled, target.magnitude() + 1e-4f) << "overshot at frame " << frame;
    }
    EXPECT_TRUE(Near(position, target, 1e-3f));

    // The speed limit holds along a diagonal too.
    position = Vector3::zero();
    // The velocity left from the first run would otherwise carry over into this one.
    velocity = Vector3::zero();
    for (int frame = 0; frame < 100; ++frame) {
        const Vector3 next = Vector3::SmoothDamp(position, Vector3{100, 100, 0}, velocity, 0.5f, 5.0f, 0.02f);
        // Limiting each component on its own would allow 5 * sqrt(2), about 7.07, along this
        // diagonal.
        ASSERT_LE(Vector3::Distance(next, position) / 0.02f, 5.0f * 1.001f) << "frame " << frame;
        position = next;
    }

    // Arriving fast enough to jump past the target lands exactly on it and stops.
    velocity = towards * 100.0f;
    // Starts one unit short of the target while moving at 100 units per second towards it.
    EXPECT_EQ(Vector3::SmoothDamp(target - towards, target, velocity, 1.0f, Mathf::Infinity, 0.1f), target);
    EXPECT_EQ(velocity, Vector3::zero());
}

TEST(VectorApproximately, UsesDistance) {
    EXPECT_TRUE(Mathf::Approximately(Vector3{1, 2, 3}, Vector3{1, 2, 3.000001f}));
    EXPECT_FALSE(Mathf::Approximately(Vector3{1, 2, 3}, Vector3{1, 2, 3.001f}));
    EXPECT_TRUE(Mathf::Approximately(Vector3{1, 2, 3}, Vector3{1, 2, 3.001f}, 0.01f));
    // A fixed distance decides here, so 1e-7 from zero is accepted, unlike the relative comparison
    // of plain floats, which tells even 1e-30 from 0. The optional third argument replaces the
    // allowed distance.
    EXPECT_TRUE(Mathf::Approximately(Vector2{0, 0}, Vector2{1e-7f, 0}));
}

}  // namespace
}  // namespace engine
