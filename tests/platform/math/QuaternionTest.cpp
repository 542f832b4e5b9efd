/*
 * Checks quaternion rotations by what they do to vectors, and compares them as rotations where a
 * sign or an equivalent set of angles may differ. Angles are in degrees, and Euler angles mean
 * roll about z, then pitch about x, then yaw about y. The expected axis images and headings were
 * derived by hand, while other tests build the same rotation by two routes and compare them. Much
 * of the input sits at the awkward spots: straight up and down, opposite directions, zero vectors,
 * and a quaternion against its negation.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/math/Quaternion.h"
#include "tests/platform/math/MathTestUtil.h"

namespace engine {
namespace {

using mathtest::Near;
using mathtest::SameRotation;

const Vector3 kRight = Vector3::right();
const Vector3 kUp = Vector3::up();
const Vector3 kForward = Vector3::forward();

struct AxisImageCase {
    Vector3 euler;
    Vector3 forward;  // where +z goes
    Vector3 right;    // where +x goes
    Vector3 up;       // where +y goes
};

// Worked out by hand: roll first, then pitch, then yaw.
TEST(QuaternionEuler, MapsTheBasisAsWorkedOutByHand) {
    // For 90, 90, 90: roll takes +x to +y, pitch takes that to +z and yaw takes that to +x, so
    // right ends where it began. Forward is untouched by roll, goes to -y by pitch and stays
    // there, because yaw turns about that axis.
    const std::vector<AxisImageCase> cases = {
        {{0, 90, 0}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0}},    // turn right
        {{90, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},    // nose down
        {{0, 0, 90}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0}},    // right side up
        {{90, 90, 0}, {0, -1, 0}, {0, 0, -1}, {1, 0, 0}},  // pitch, then yaw
        {{90, 90, 90}, {0, -1, 0}, {1, 0, 0}, {0, 0, 1}},  // roll, pitch, yaw
        {{-90, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}},   // nose up
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.euler));
        const Quaternion q = Quaternion::Euler(c.euler);
        EXPECT_TRUE(Near(q * kForward, c.forward));
        EXPECT_TRUE(Near(q * kRight, c.right));
        EXPECT_TRUE(Near(q * kUp, c.up));
    }
}

TEST(QuaternionEuler, EqualsRollThenPitchThenYawAppliedInTurn) {
    const Quaternion roll = Quaternion::AngleAxis(60, kForward);
    const Quaternion pitch = Quaternion::AngleAxis(30, kRight);
    const Quaternion yaw = Quaternion::AngleAxis(45, kUp);
    const Quaternion q = Quaternion::Euler(30, 45, 60);
    for (Vector3 v : {kForward, kRight, kUp, Vector3{1, -2, 3}}) {
        // Applying three separate axis turns one after another does not rely on the product
        // operator between quaternions; the check after the loop covers that operator.
        EXPECT_TRUE(Near(q * v, yaw * (pitch * (roll * v))));
    }
    EXPECT_TRUE(SameRotation(q, yaw * pitch * roll));
    // The other order really is different, so the check above means something.
    EXPECT_FALSE(Near(q * kForward, roll * (pitch * (yaw * kForward))));
}

TEST(QuaternionCompose, LeftFactorAppliesLast) {
    const Quaternion a = Quaternion::Euler(0, 90, 0);
    const Quaternion b = Quaternion::Euler(90, 0, 0);
    const Vector3 v{1, 2, 3};
    EXPECT_TRUE(Near((a * b) * v, a * (b * v)));
    // The pitch in b acts first and sends forward to -y, which the yaw in a leaves alone. In the
    // other order the yaw gives +x, which is the pitch axis and so stays.
    EXPECT_TRUE(Near((a * b) * kForward, Vector3{0, -1, 0}));
    EXPECT_TRUE(Near((b * a) * kForward, Vector3{1, 0, 0}));
}

struct EulerCase {
    Vector3 input;
    Vector3 expected;
};

TEST(QuaternionEulerAngles, ReturnsAnglesInZeroTo360) {
    // Straight down, yaw and roll turn about the same line, so just their difference survives: 30
    // - 20 = 10, reported as yaw with roll 0. Straight up it is the sum, 30 + 20 = 50.
    const std::vector<EulerCase> cases = {
        {{0, 0, 0}, {0, 0, 0}},          {{30, 45, 60}, {30, 45, 60}},  {{-30, 0, 0}, {330, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},      {{0, 450, 0}, {0, 90, 0}},     {{0, 0, -45}, {0, 0, 315}},
        {{10, 370, -10}, {10, 10, 350}}, {{720, -360, 360}, {0, 0, 0}}, {{0, 180, 0}, {0, 180, 0}},
        {{120, 0, 0}, {60, 180, 180}},  // past straight down: pitch comes back, yaw and roll flip
        {{90, 30, 0}, {90, 30, 0}},      {{90, 30, 20}, {90, 10, 0}},  // straight down: roll folds into yaw
        {{-90, 30, 20}, {270, 50, 0}},  // straight up: roll folds into yaw the other way
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.input));
        const Vector3 e = Quaternion::Euler(c.input).eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            // The upper bound is strict. Adding 360 to a tiny negative angle rounds to exactly 360
            // in float, so a simple wrap would break this.
            EXPECT_LT(e[i], 360.0f);
        }
        EXPECT_TRUE(Near(e, c.expected, 2e-3f)) << ::testing::PrintToString(e);
    }
}

TEST(QuaternionEulerAngles, RoundTripReproducesTheRotation) {
    // The values crowd around 90 degrees, where the angles stop being unique, and also go beyond a
    // full turn. All combinations give 15 * 15 * 15 = 3375 rotations.
    const float angles[] = {-400,  -180,    -90, -89.999f, -45, 0,   0.001f, 30,
                            89.9f, 89.999f, 90,  90.001f,  179, 270, 725};
    for (float x : angles) {
        for (float y : angles) {
            for (float z : angles) {
                const Quaternion q = Quaternion::Euler(x, y, z);
                const Quaternion back = Quaternion::Euler(q.eulerAngles());
                // The angles may come back different from the input, so the rotations are
                // compared. The assertion ends the test at the first mismatch instead of reporting
                // thousands.
                ASSERT_TRUE(SameRotation(back, q, 5e-4f)) << "euler " << x << ", " << y << ", " << z;
            }
        }
    }
}

TEST(QuaternionAngleAxis, ConvertsBothWays) {
    float angle = -1;
    Vector3 axis;
    // The axis has length 2 on purpose: it is normalized before use, and a unit axis is reported
    // back.
    Quaternion::AngleAxis(90, Vector3{0, 2, 0}).ToAngleAxis(angle, axis);
    EXPECT_NEAR(angle, 90, 1e-4);
    EXPECT_TRUE(Near(axis, kUp));

    // Past a half turn the same rotation is reported the short way, about the opposite axis.
    Quaternion::AngleAxis(200, kUp).ToAngleAxis(angle, axis);
    // 360 - 200 = 160.
    EXPECT_NEAR(angle, 160, 1e-3);
    EXPECT_TRUE(Near(axis, Vector3::down()));

    // No rotation has no axis of its own, so which one is returned is left open; it still has to
    // be of unit length so that callers can use it.
    Quaternion::identity().ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0);
    EXPECT_NEAR(axis.magnitude(), 1, 1e-6);

    // A zero axis cannot be normalized, and the answer is the identity rather than NaN.
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity());
}

// The forward and up vectors need not be unit length or perpendicular to each other.
struct LookCase {
    Vector3 forward;
    Vector3 up;
    Vector3 expectedEuler;
};

TEST(QuaternionLookRotation, MatchesHandComputedHeadings) {
    // Forward wins over up: up merely settles the roll around it. With forward along z, an up of
    // (1, 1, 0) leans 45 degrees towards +x, a roll of -45, read as 315. When up is parallel to
    // forward or zero it says nothing about roll, and the rows for those cases pin down the
    // result.
    const std::vector<LookCase> cases = {
        {{0, 0, 1}, {0, 1, 0}, {0, 0, 0}},
        {{1, 0, 0}, {0, 1, 0}, {0, 90, 0}},
        {{-3, 0, 0}, {0, 1, 0}, {0, 270, 0}},
        {{0, 0, -1}, {0, 1, 0}, {0, 180, 0}},
        {{1, 0, 1}, {0, 1, 0}, {0, 45, 0}},
        {{0, -1, 1}, {0, 1, 0}, {45, 0, 0}},  // looking down is a positive pitch
        {{0, 0, 1}, {1, 1, 0}, {0, 0, 315}},  // up leaning right rolls the right side down
        {{0, 1, 0}, {0, 1, 0}, {270, 0, 0}},  // straight up: up cannot be kept, nose pitches up
        {{0, -2, 0}, {0, 1, 0}, {90, 0, 0}},  // straight down
        {{0, 0, 5}, {0, 0, 0}, {0, 0, 0}},    // no up given
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.forward) + " up " + ::testing::PrintToString(c.up));
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        // Scaled input such as (-3, 0, 0) must still give a unit quaternion.
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        EXPECT_TRUE(Near(q * kForward, c.forward.normalized()));
        EXPECT_TRUE(SameRotation(q, Quaternion::Euler(c.expectedEuler)));
    }
}

TEST(QuaternionLookRotation, ZeroForwardGivesIdentity) {
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
}

TEST(QuaternionFromToRotation, TakesFromOntoTo) {
    // Lengths differ within the pairs because direction alone counts. For the nearly opposite pair
    // the cross product is very short, so the turning axis is easily lost to rounding.
    const std::vector<std::pair<Vector3, Vector3>> cases = {
        {kForward, kRight},
        {Vector3{0, 0, 3}, Vector3{0, 2, 0}},
        {Vector3{1, 2, 3}, Vector3{-3, 1, 0.5f}},
        {kForward, Vector3{1e-4f, 0, -1}},  // almost opposite
        {kRight, kRight},
    };
    for (const auto& [from, to] : cases) {
        SCOPED_TRACE(::testing::PrintToString(from) + " -> " + ::testing::PrintToString(to));
        const Quaternion q = Quaternion::FromToRotation(from, to);
        EXPECT_TRUE(Near(q * from.normalized(), to.normalized()));
        // Many rotations take one vector onto the other. Requiring the angle between the two
        // vectors picks the smallest one, without an extra twist about the target.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), Vector3::Angle(from, to), 1e-3f);
    }
}

TEST(QuaternionFromToRotation, OppositeVectorsMakeAHalfTurn) {
    // Level directions turn about up (a U-turn), vertical ones about right.
    struct Case {
        Vector3 from, to, unchanged;
    };
    // Opposite vectors have a zero cross product, so they do not define an axis and one has to be
    // chosen. The third vector is the expected axis, which a half turn about it leaves in place.
    const Case cases[] = {
        {kForward, Vector3::back(), kUp},
        {Vector3{1, 0, 1}, Vector3{-2, 0, -2}, kUp},
        {kUp, Vector3::down(), kRight},
        {Vector3{0, -1, 0}, Vector3{0, 3, 0}, kRight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.from));
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized()));
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), 180.0f, 1e-3f);
        EXPECT_TRUE(Near(q * c.unchanged, c.unchanged));
    }
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero(), kUp), Quaternion::identity());
}

TEST(QuaternionSlerp, HalfwayAndShortestPath) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    // The negated quaternion is the same rotation but lies on the far side of the 4D sphere.
    // Blending towards it without first flipping the sign would go the long way, giving -135
    // degrees halfway instead of 45.
    const Quaternion minusB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, minusB, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, minusB, 0.5f), Quaternion::Euler(0, 45, 0)));
    // A wide arc is still cut evenly (a plain blend would not be).
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, Quaternion::AngleAxis(170, kUp), 0.25f),
                             Quaternion::AngleAxis(42.5f, kUp)));
    // The plain form clamps t to 0 and 1, while the unclamped one runs on: twice the way to 45
    // degrees is 90.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 2.0f), b));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, -1.0f), a));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, Quaternion::Euler(0, 45, 0), 2.0f), b));
    // Nearly equal rotations take the straight-blend branch.
    const Quaternion tiny = Quaternion::AngleAxis(0.002f, kUp);
    // The spherical formula divides by the sine of the angle between the two, which is almost zero
    // here.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, tiny, 0.5f), Quaternion::AngleAxis(0.001f, kUp), 1e-5f));
}

TEST(QuaternionAngle, MeasuresRotationDifference) {
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90, 1e-4);
    EXPECT_NEAR(Quaternion::Angle(q, Quaternion{-q.x, -q.y, -q.z, -q.w}), 0, 1e-4);
    // The w of this rotation differs from 1 by about 4e-9, less than a float can hold, so an angle
    // taken from the arc cosine of w would be 0.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::AngleAxis(0.01f, kRight)), 0.01f, 1e-5);
    // Multiplying on the left adds a turn of 25 degrees after q, so the difference is that turn,
    // whatever q is.
    EXPECT_NEAR(Quaternion::Angle(q, Quaternion::AngleAxis(25, kForward) * q), 25, 1e-3);
}

TEST(QuaternionEquality, TreatsNegatedQuaternionAsEqual) {
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    EXPECT_EQ(q, (Quaternion{-q.x, -q.y, -q.z, -q.w}));
    EXPECT_EQ(q, (Quaternion{q.x * 2, q.y * 2, q.z * 2, q.w * 2}));  // scale does not change the rotation
    EXPECT_NE(q, Quaternion::AngleAxis(1, kUp) * q);
    EXPECT_EQ(q * Quaternion::Inverse(q), Quaternion::identity());
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * Vector3{1, 2, 3}), Vector3{1, 2, 3}));
}

TEST(QuaternionNormalized, UnitLengthAndZeroSafe) {
    // The length is 5, from 3 and 4.
    const Quaternion n = Quaternion{0, 3, 0, 4}.normalized();
    EXPECT_NEAR(n.y, 0.6f, 1e-6f);
    EXPECT_NEAR(n.w, 0.8f, 1e-6f);
    // A length of zero cannot be divided out, so w becomes 1, which makes this the identity;
    // Inverse falls back in the same way.
    const Quaternion z = Quaternion{0, 0, 0, 0}.normalized();
    EXPECT_EQ(z.w, 1.0f);
    EXPECT_EQ(Quaternion::Inverse(Quaternion{0, 0, 0, 0}).w, 1.0f);
}

TEST(QuaternionRotateTowards, StepsByAtMostTheLimit) {
    const Quaternion target = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(SameRotation(Quaternion::RotateTowards(Quaternion::identity(), target, 30),
                             Quaternion::Euler(0, 30, 0)));
    // A limit beyond the remaining 90 degrees returns the target's own components, hence the exact
    // comparison.
    const Quaternion reached = Quaternion::RotateTowards(Quaternion::identity(), target, 120);
    EXPECT_EQ(reached.y, target.y);
    EXPECT_EQ(reached.w, target.w);
}

}  // namespace
}  // namespace engine
