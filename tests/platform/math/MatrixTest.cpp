/*
 * Checks the 4x4 matrix against independent routes to the same answer: quaternion arithmetic,
 * products with the inverse, and points placed by hand. One table of transforms feeds the tests of
 * composition, inversion and the view matrix. The projection tests send points on the edges of the
 * visible volume through the matrix and expect the edges of clip space, which runs from -1 to 1
 * with +z as the viewing direction. Invalid projection arguments must throw, while a matrix that
 * cannot be inverted is reported through its return value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "platform/math/Matrix4x4.h"
#include "tests/platform/math/MathTestUtil.h"

namespace engine {
namespace {

using mathtest::Near;
using mathtest::NearMatrix;

struct TrsCase {
    Vector3 position;
    Vector3 euler;
    Vector3 scale;
};

// Shared by several tests, one of which inverts every entry, so no scale component may be zero.
// The last entry combines a pitch close to 90 degrees with small, unequal scales and a large
// offset, which is hard on rounding.
const std::vector<TrsCase> kTransforms = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
    {{1, 2, 3}, {0, 90, 0}, {2, 2, 2}},
    {{-5, 0.5f, 7}, {30, -45, 60}, {1, 3, 0.5f}},
    {{100, -20, 4}, {89, 180, -10}, {0.1f, 0.2f, 0.3f}},
};

TEST(MatrixTrs, AgreesWithQuaternionRotation) {
    const Vector3 points[] = {{0, 0, 1}, {1, -2, 3}, {-0.5f, 4, 0}};
    for (const auto& c : kTransforms) {
        SCOPED_TRACE(::testing::PrintToString(c.euler));
        const Quaternion q = Quaternion::Euler(c.euler);
        const Matrix4x4 m = Matrix4x4::TRS(c.position, q, c.scale);
        for (Vector3 p : points) {
            // The same result without a matrix: scale first, then rotate, then move. Any other
            // order gives different points once the scale is uneven.
            const Vector3 expected = c.position + q * Vector3::Scale(c.scale, p);
            EXPECT_TRUE(Near(m.MultiplyPoint3x4(p), expected, 1e-4f));
            EXPECT_TRUE(Near(m.MultiplyPoint(p), expected, 1e-4f));
            // A vector is a direction with a length, so the position must not be added.
            EXPECT_TRUE(Near(m.MultiplyVector(p), q * Vector3::Scale(c.scale, p), 1e-4f));
        }
    }
    // By hand: scale forward to length 2, turn it right, then move.
    const Matrix4x4 m = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 90, 0), {2, 2, 2});
    // (0, 0, 1) becomes (0, 0, 2), turns into (2, 0, 0) and moves to (3, 2, 3).
    EXPECT_TRUE(Near(m.MultiplyPoint({0, 0, 1}), {3, 2, 3}));
}

TEST(MatrixInverse, RoundTripsPointsAndProducts) {
    for (const auto& c : kTransforms) {
        SCOPED_TRACE(::testing::PrintToString(c.euler));
        const Matrix4x4 m = Matrix4x4::TRS(c.position, Quaternion::Euler(c.euler), c.scale);
        const Matrix4x4 inv = m.inverse();
        EXPECT_TRUE(NearMatrix(m * inv, Matrix4x4::identity(), 1e-4f));
        EXPECT_TRUE(NearMatrix(inv * m, Matrix4x4::identity(), 1e-4f));
        const Vector3 p{3, -1, 2};
        // The tolerance is looser because undoing a scale of 0.1 magnifies the rounding error of
        // coordinates near 100 about ten times.
        EXPECT_TRUE(Near(inv.MultiplyPoint(m.MultiplyPoint(p)), p, 1e-3f));
    }
    // A perspective matrix does not end in the row 0, 0, 0, 1, so a shortcut that inverts just
    // rotation, scale and offset would fail here.
    const Matrix4x4 proj = Matrix4x4::Perspective(60, 1.5f, 0.3f, 1000);
    EXPECT_TRUE(NearMatrix(proj * proj.inverse(), Matrix4x4::identity(), 1e-4f));
}

TEST(MatrixInverse, SingularMatrixIsReported) {
    // A zero scale on y flattens space and makes the determinant 0. The optional form then returns
    // empty, and the plain form returns the zero matrix, which callers have to tell apart from a
    // real inverse.
    const Matrix4x4 flat = Matrix4x4::Scale({1, 0, 1});
    EXPECT_FALSE(flat.tryInverse().has_value());
    EXPECT_EQ(flat.inverse(), Matrix4x4::zero());
    EXPECT_EQ(Matrix4x4::zero().determinant(), 0.0f);
    // Small but well-formed transforms still invert.
    const Matrix4x4 tiny = Matrix4x4::Scale({1e-3f, 1e-3f, 1e-3f});
    // The determinant is only about 1e-9 here, so singularity cannot be judged by a fixed cut-off
    // such as 1e-6.
    ASSERT_TRUE(tiny.tryInverse().has_value());
    EXPECT_TRUE(Near(tiny.tryInverse()->MultiplyPoint({1e-3f, 0, 0}), {1, 0, 0}));
}

TEST(MatrixLayout, ColumnMajorAccess) {
    Matrix4x4 m = Matrix4x4::Translate({1, 2, 3});
    // An element sits at column * 4 + row. The translation fills column 3, which puts x at 12 and
    // z at 14.
    EXPECT_EQ(m.data()[12], 1);
    EXPECT_EQ(m.data()[14], 3);
    EXPECT_EQ(m(0, 3), 1);
    // Parentheses take row then column, but square brackets take column then row.
    EXPECT_EQ(m[3][1], 2);
    m(2, 1) = 7;
    EXPECT_EQ(m[1][2], 7);
    // Row 2 of column 1 is element 1 * 4 + 2 = 6.
    EXPECT_EQ(m.data()[6], 7);
    EXPECT_EQ(m.transpose()(1, 2), 7);
    EXPECT_EQ(m.GetPosition(), (Vector3{1, 2, 3}));
    EXPECT_EQ(Matrix4x4::FromColumnMajor(m.data()), m);
    EXPECT_EQ(Matrix4x4(), Matrix4x4::identity());
}

TEST(MatrixProduct, AppliesRightFactorFirst) {
    const Matrix4x4 move = Matrix4x4::Translate({10, 0, 0});
    const Matrix4x4 turn = Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0));
    // Turning first takes (0, 0, 1) to (1, 0, 0), and the move makes it 11. Moving first gives
    // (10, 0, 1), which then turns to (1, 0, -10).
    EXPECT_TRUE(Near((move * turn).MultiplyPoint({0, 0, 1}), {11, 0, 0}));
    EXPECT_TRUE(Near((turn * move).MultiplyPoint({0, 0, 1}), {1, 0, -10}));
}

TEST(MatrixPerspective, MapsTheFrustumToClipSpace) {
    const float fov = 60, aspect = 16.0f / 9.0f, zNear = 0.5f, zFar = 200;
    const Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, zNear, zFar);
    // Half the height seen at distance 1: tan(30) is about 0.577, so at distance 10 the top edge
    // lies near 5.77. The field of view is therefore the vertical one, and the width follows from
    // the aspect.
    const float halfHeight = std::tan(fov * 0.5f * Mathf::Deg2Rad);
    const float d = 10;
    EXPECT_TRUE(Near(p.MultiplyPoint({0, 0, d}).xy(), {0, 0}));
    EXPECT_NEAR(p.MultiplyPoint({0, 0, zNear}).z, -1, 1e-5);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, zFar}).z, 1, 1e-4);
    EXPECT_TRUE(Near(p.MultiplyPoint({0, halfHeight * d, d}).xy(), {0, 1}));
    EXPECT_TRUE(Near(p.MultiplyPoint({aspect * halfHeight * d, 0, d}).xy(), {1, 0}));
    // Nearer points have smaller depth.
    EXPECT_LT(p.MultiplyPoint({0, 0, 5}).z, p.MultiplyPoint({0, 0, 50}).z);
}

TEST(MatrixPerspective, RejectsBadArguments) {
    struct Case {
        float fov, aspect, zNear, zFar;
    };
    // Each row breaks one rule: the field of view lies strictly between 0 and 180, the aspect and
    // the near distance are positive, and far is beyond near. NaN compares false with everything,
    // so a test for "too small or too large" alone would let it through.
    const Case bad[] = {{0, 1, 0.1f, 10}, {180, 1, 0.1f, 10}, {60, 0, 0.1f, 10}, {60, -1, 0.1f, 10},
                        {60, 1, 0, 10},   {60, 1, 10, 10},    {60, 1, 10, 1},    {NAN, 1, 0.1f, 10}};
    for (const auto& c : bad) {
        EXPECT_THROW(Matrix4x4::Perspective(c.fov, c.aspect, c.zNear, c.zFar), std::invalid_argument)
            << c.fov << " " << c.aspect << " " << c.zNear << " " << c.zFar;
    }
    EXPECT_THROW(Matrix4x4::Ortho(1, 1, 0, 1, 0, 1), std::invalid_argument);
    EXPECT_THROW(Matrix4x4::Ortho(0, 1, 0, 1, 5, 5), std::invalid_argument);
}

TEST(MatrixOrtho, MapsTheBoxToClipSpace) {
    const Matrix4x4 o = Matrix4x4::Ortho(-4, 4, -2, 2, 0.1f, 100);
    EXPECT_TRUE(Near(o.MultiplyPoint({-4, -2, 0.1f}), {-1, -1, -1}));
    EXPECT_TRUE(Near(o.MultiplyPoint({4, 2, 100}), {1, 1, 1}));
    // 50.05 is midway between 0.1 and 100; orthographic depth is linear, so it lands on 0, which
    // perspective depth would not do.
    EXPECT_TRUE(Near(o.MultiplyPoint({0, 0, 50.05f}), {0, 0, 0}));
}

TEST(MatrixView, BringsTheWorldIntoCameraSpace) {
    // A camera behind the origin sees it straight ahead.
    EXPECT_TRUE(
        Near(Matrix4x4::View({0, 0, -10}, Quaternion::identity()).MultiplyPoint({0, 0, 0}), {0, 0, 10}));
    // A camera turned right sees +x ahead and +z on its left.
    const Matrix4x4 turned = Matrix4x4::View({0, 0, 0}, Quaternion::Euler(0, 90, 0));
    EXPECT_TRUE(Near(turned.MultiplyPoint({5, 0, 0}), {0, 0, 5}));
    EXPECT_TRUE(Near(turned.MultiplyPoint({0, 0, 5}), {-5, 0, 0}));

    for (const auto& c : kTransforms) {
        const Quaternion q = Quaternion::Euler(c.euler);
        // The view matrix undoes the camera's position and rotation, hence the unit scale here in
        // place of the one from the table.
        EXPECT_TRUE(NearMatrix(Matrix4x4::View(c.position, q),
                               Matrix4x4::TRS(c.position, q, Vector3::one()).inverse(), 1e-4f));
    }
    EXPECT_TRUE(NearMatrix(Matrix4x4::LookAt({1, 2, 3}, {11, 2, 3}),
                           Matrix4x4::View({1, 2, 3}, Quaternion::Euler(0, 90, 0))));
}

TEST(MatrixView, ProjectsAWatchedPointToTheScreenCentre) {
    const Vector3 eye{3, 4, -6};
    const Vector3 target{-2, 1, 8};
    const Matrix4x4 viewProj = Matrix4x4::Perspective(70, 1.3f, 0.1f, 100) * Matrix4x4::LookAt(eye, target);
    const Vector3 ndc = viewProj.MultiplyPoint(target);
    // Looking at the target puts it on the camera's +z axis, so x and y vanish. It is about 15.2
    // units away, between the planes at 0.1 and 100, so its depth stays strictly inside the range.
    EXPECT_TRUE(Near(ndc.xy(), {0, 0}, 1e-5f));
    EXPECT_GT(ndc.z, -1);
    EXPECT_LT(ndc.z, 1);
}

}  // namespace
}  // namespace engine
