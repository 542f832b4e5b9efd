#pragma once

#include <cmath>
#include <stdexcept>

#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"

namespace engine {

// 3D vector in the game's left-handed space: x right, y up, z forward. Units are metres for positions.
struct Vector3 {
    float x = 0.0f;  // right, default 0
    float y = 0.0f;  // up, default 0
    float z = 0.0f;  // forward, default 0

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // A 2D vector lies in the z = 0 plane.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT: implicit on purpose

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

    constexpr Vector2 xy() const { return {x, y}; }

    float& operator[](int i) {
        if (i == 0) return x;
        if (i == 1) return y;
        if (i == 2) return z;
        throw std::out_of_range("Vector3 index must be 0, 1 or 2");
    }
    float operator[](int i) const { return const_cast<Vector3&>(*this)[i]; }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Unit vector in the same direction; a (near) zero vector gives zero, never NaN.
    Vector3 normalized() const {
        const float mag = magnitude();
        return mag > 1e-5f ? Vector3{x / mag, y / mag, z / mag} : zero();
    }
    void Normalize() { *this = normalized(); }

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(Vector3 v) { return {-v.x, -v.y, -v.z}; }
    friend constexpr Vector3 operator*(Vector3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }
    friend constexpr Vector3 operator*(float s, Vector3 v) { return {v.x * s, v.y * s, v.z * s}; }
    friend constexpr Vector3 operator/(Vector3 v, float s) { return {v.x / s, v.y / s, v.z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr Vector3& operator/=(float s) { return *this = *this / s; }
    // Exact comparison; use Mathf::Approximately for computed values.
    friend constexpr bool operator==(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
    friend constexpr bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Cross(right, up) == forward in this left-handed space.
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Min(Vector3 a, Vector3 b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    static constexpr Vector3 Max(Vector3 a, Vector3 b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }

    // Steps current toward target by at most maxDistanceDelta.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
        const Vector3 diff = target - current;
        const float dist = diff.magnitude();
        if (dist <= maxDistanceDelta || dist == 0.0f) return target;
        return current + diff / dist * maxDistanceDelta;
    }

    static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
        if (v.sqrMagnitude() <= maxLength * maxLength) return v;
        return v.normalized() * maxLength;
    }

    // Component of v along onNormal (any length); zero if onNormal is (near) zero.
    static Vector3 Project(Vector3 v, Vector3 onNormal) {
        const float sqrMag = onNormal.sqrMagnitude();
        if (sqrMag < 1e-15f) return zero();
        return onNormal * (Dot(v, onNormal) / sqrMag);
    }
    static Vector3 ProjectOnPlane(Vector3 v, Vector3 planeNormal) { return v - Project(v, planeNormal); }
    // Mirrors inDirection off a plane with the given unit normal.
    static constexpr Vector3 Reflect(Vector3 inDirection, Vector3 unitNormal) {
        return inDirection - unitNormal * (2.0f * Dot(unitNormal, inDirection));
    }

    // Unsigned angle in degrees, [0, 180]; 0 if either vector is zero.
    static float Angle(Vector3 from, Vector3 to) {
        // atan2 keeps precision for tiny angles, where acos of a dot product does not.
        return std::atan2(Cross(from, to).magnitude(), Dot(from, to)) * Mathf::Rad2Deg;
    }
    // Angle in degrees with the sign of a rotation about axis: turning right about up() is positive.
    static float SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }

    // Turns current toward target by at most maxDegreesDelta and changes its length by at most
    // maxMagnitudeDelta. Exactly opposite vectors turn about an axis perpendicular to current.
    static Vector3 RotateTowards(Vector3 current, Vector3 target, float maxDegreesDelta,
                                 float maxMagnitudeDelta) {
        const float currentMag = current.magnitude();
        const float targetMag = target.magnitude();
        if (currentMag <= 1e-5f || targetMag <= 1e-5f) {
            return MoveTowards(current, target, maxMagnitudeDelta);
        }
        const float newMag = Mathf::MoveTowards(currentMag, targetMag, maxMagnitudeDelta);
        const Vector3 from = current / currentMag;
        const Vector3 to = target / targetMag;
        const float angle = Angle(from, to);
        if (angle <= maxDegreesDelta) return to * newMag;
        return RotateAbout(from, TurnAxis(from, to), maxDegreesDelta) * newMag;
    }

    // Critically damped spring toward target; the step never passes the target.
    // velocity is carried between calls by the caller; a non-positive deltaTime changes nothing.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                              float maxSpeed, float deltaTime) {
        if (!(deltaTime > 0.0f)) return current;
        smoothTime = Mathf::Max(0.0001f, smoothTime);
        const float omega = 2.0f / smoothTime;
        const float x = omega * deltaTime;
        const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        const Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
        const Vector3 clampedTarget = current - change;
        const Vector3 temp = (velocity + change * omega) * deltaTime;
        velocity = (velocity - temp * omega) * decay;
        Vector3 output = clampedTarget + (change + temp) * decay;
        if (Dot(target - current, output - target) > 0.0f) {
            output = target;
            velocity = zero();
        }
        return output;
    }

  private:
    // Unit axis turning from toward to; any perpendicular axis when they are (anti)parallel.
    static Vector3 TurnAxis(Vector3 from, Vector3 to) {
        const Vector3 axis = Cross(from, to);
        if (axis.sqrMagnitude() > 1e-12f) return axis.normalized();
        const Vector3 fallback = Cross(from, up());
        return fallback.sqrMagnitude() > 1e-6f ? fallback.normalized() : Cross(from, right()).normalized();
    }
    // Rodrigues' rotation of a vector about a unit axis.
    static Vector3 RotateAbout(Vector3 v, Vector3 unitAxis, float degrees) {
        const float c = std::cos(degrees * Mathf::Deg2Rad);
        const float s = std::sin(degrees * Mathf::Deg2Rad);
        return v * c + Cross(unitAxis, v) * s + unitAxis * (Dot(unitAxis, v) * (1.0f - c));
    }
};

namespace Mathf {
// True when the two points are within maxDistance of each other.
inline bool Approximately(Vector3 a, Vector3 b, float maxDistance = 1e-5f) {
    return (a - b).sqrMagnitude() <= maxDistance * maxDistance;
}
}  // namespace Mathf

}  // namespace engine
