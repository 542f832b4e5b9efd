/*
 * Gives the math tests readable failure output and comparisons with a tolerance. The PrintTo()
 * overloads stand in the namespace of the types they print, where GoogleTest finds them by
 * argument-dependent lookup. The helpers in mathtest return an AssertionResult for use in
 * EXPECT_TRUE, and on failure they build their message with PrintToString(), which goes through
 * those overloads.
 */
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "platform/math/Math.h"

// Readable failure messages and tolerance checks for the math tests.
namespace engine {

inline void PrintTo(Vector2 v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(Vector3 v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
inline void PrintTo(Quaternion q, std::ostream* os) {
    *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline void PrintTo(Color c, std::ostream* os) {
    *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
inline void PrintTo(const Matrix4x4& m, std::ostream* os) {
    // Writes one bracketed group per row, all on a single line.
    for (int r = 0; r < 4; ++r)
        *os << "[" << m(r, 0) << " " << m(r, 1) << " " << m(r, 2) << " " << m(r, 3) << "]";
}

}  // namespace engine

namespace mathtest {

inline ::testing::AssertionResult Near(engine::Vector3 actual, engine::Vector3 expected,
                                       float tolerance = 1e-5f) {
    // The tolerance bounds the distance between the points, not each component: being off by 1e-5
    // in both x and y is about 1.41e-5 and fails at the default. A NaN distance fails too, since
    // the comparison is then false.
    if (engine::Vector3::Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not within " << tolerance
                                         << " of " << ::testing::PrintToString(expected);
}

inline ::testing::AssertionResult Near(engine::Vector2 actual, engine::Vector2 expected,
                                       float tolerance = 1e-5f) {
    if (engine::Vector2::Distance(actual, expected) <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not within " << tolerance
                                         << " of " << ::testing::PrintToString(expected);
}

// Same rotation (q or -q) within a tolerance in degrees.
inline ::testing::AssertionResult SameRotation(engine::Quaternion actual, engine::Quaternion expected,
                                               float toleranceDegrees = 1e-3f) {
    // Kept in a variable so that the failure message can tell how far apart the rotations are.
    const float angle = engine::Quaternion::Angle(actual, expected);
    if (angle <= toleranceDegrees) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << ::testing::PrintToString(actual) << " differs from " << ::testing::PrintToString(expected)
           << " by " << angle << " degrees";
}

inline ::testing::AssertionResult NearMatrix(const engine::Matrix4x4& actual,
                                             const engine::Matrix4x4& expected, float tolerance = 1e-5f) {
    // Here the tolerance applies to each element by itself, not to a combined distance. The first
    // element beyond it ends the check, and the reported number is its index in data(), not a row
    // and column.
    for (int i = 0; i < 16; ++i) {
        if (std::fabs(actual.data()[i] - expected.data()[i]) > tolerance) {
            return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " differs from "
                                                 << ::testing::PrintToString(expected) << " at element " << i;
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace mathtest
