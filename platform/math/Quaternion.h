#pragma once

#include "platform/math/Vector3.h"

namespace engine {

// Unit quaternion for rotations. Euler angles are degrees applied z (roll), then x (pitch), then y (yaw):
// positive x pitches the nose (+z) down, positive y turns right, positive z rolls +x toward +y.
struct Quaternion {
    float x = 0.0f;  // vector part, default 0
    float y = 0.0f;  // vector part, default 0
    float z = 0.0f;  // vector part, default 0
    float w = 1.0f;  // scalar part, default 1 (identity)

    static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Composition: (a * b) applies b first, then a.
    friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    // Rotates v (q is assumed to be unit length).
    friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
        const Vector3 u{q.x, q.y, q.z};
        const Vector3 t = Vector3::Cross(u, v) * 2.0f;
        return v + t * q.w + Vector3::Cross(u, t);
    }
    Quaternion& operator*=(Quaternion o) { return *this = *this * o; }
    // Same rotation within about 0.16 degrees; q and -q are the same rotation.
    friend bool operator==(Quaternion a, Quaternion b);
    friend bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }

    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }

    // Rotation by angle degrees about axis (any length); identity for a zero axis.
    static Quaternion AngleAxis(float angle, Vector3 axis);
    // Angle in [0, 180] degrees and unit axis; identity gives angle 0 about right().
    void ToAngleAxis(float& angle, Vector3& axis) const;
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
    // Each angle in [0, 360). At pitch +-90 the roll is folded into yaw (z = 0).
    Vector3 eulerAngles() const;

    // Rotation whose +z is forward and whose +y is as close to up as possible. A zero forward gives identity;
    // a forward parallel to up (or a zero up) gives the smallest turn from +z to forward.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());
    // Smallest rotation taking direction from to direction to. Opposite directions turn half round, about
    // up() where possible. A zero vector gives identity.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    // Angle in degrees, [0, 180], between two rotations.
    static float Angle(Quaternion a, Quaternion b);
    static Quaternion Inverse(Quaternion q);
    // Unit length copy; a zero quaternion gives identity.
    Quaternion normalized() const;
    void Normalize() { *this = normalized(); }

    // Spherical interpolation along the shortest path; t is clamped to [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalised linear interpolation along the shortest path; cheaper than Slerp. t is clamped.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // Turns from toward to by at most maxDegreesDelta.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
};

}  // namespace engine
