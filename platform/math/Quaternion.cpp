#include "platform/math/Quaternion.h"

#include <cmath>

namespace engine {
namespace {

// Work in double where cancellation would otherwise cost float precision.
struct Quatd {
    double x, y, z, w;
};

Quatd ToDouble(Quaternion q) { return {q.x, q.y, q.z, q.w}; }

Quaternion ToFloat(Quatd q) {
    return {static_cast<float>(q.x), static_cast<float>(q.y), static_cast<float>(q.z),
            static_cast<float>(q.w)};
}

double Norm(Quatd q) { return std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w); }

// Below this length a quaternion has no usable direction.
constexpr double kTinyNorm = 1e-20;

Quatd UnitOrIdentity(Quatd q) {
    const double n = Norm(q);
    if (!(n > kTinyNorm)) return {0.0, 0.0, 0.0, 1.0};
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

// Angle in degrees wrapped into [0, 360); float rounding must not turn 359.99999... into 360.
float WrapDegrees(double radians) {
    double deg = radians * (180.0 / 3.14159265358979323846);
    if (deg < 0.0) deg += 360.0;
    const float wrapped = static_cast<float>(deg) + 0.0f;
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

// Quaternion of the rotation matrix with columns r, u, f (orthonormal, left-handed basis).
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
    const double m00 = r.x, m10 = r.y, m20 = r.z;
    const double m01 = u.x, m11 = u.y, m21 = u.z;
    const double m02 = f.x, m12 = f.y, m22 = f.z;
    const double trace = m00 + m11 + m22;
    Quatd q;
    if (trace > 0.0) {
        const double s = std::sqrt(trace + 1.0) * 2.0;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25 * s};
    } else if (m00 > m11 && m00 > m22) {
        const double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        q = {0.25 * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        q = {(m01 + m10) / s, 0.25 * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25 * s, (m10 - m01) / s};
    }
    return ToFloat(UnitOrIdentity(q));
}

// Half turn about an axis perpendicular to unit direction d, preferring the world up axis.
Quaternion HalfTurnAround(Vector3 d) {
    Vector3 axis = Vector3::up() - d * Vector3::Dot(d, Vector3::up());
    if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::right() - d * Vector3::Dot(d, Vector3::right());
    axis = axis.normalized();
    return {axis.x, axis.y, axis.z, 0.0f};
}

}  // namespace

bool operator==(Quaternion a, Quaternion b) {
    const Quatd da = ToDouble(a);
    const Quatd db = ToDouble(b);
    const double dot = da.x * db.x + da.y * db.y + da.z * db.z + da.w * db.w;
    const double na = da.x * da.x + da.y * da.y + da.z * da.z + da.w * da.w;
    const double nb = db.x * db.x + db.y * db.y + db.z * db.z + db.w * db.w;
    // |cos(half angle)| > 0.999999, written without square roots.
    constexpr double kMinCos = 0.999999;
    return dot * dot > kMinCos * kMinCos * na * nb;
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    const double len = std::sqrt(double(axis.x) * axis.x + double(axis.y) * axis.y + double(axis.z) * axis.z);
    if (!(len > kTinyNorm)) return identity();
    const double half = angle * (3.14159265358979323846 / 360.0);
    const double s = std::sin(half) / len;
    return ToFloat({axis.x * s, axis.y * s, axis.z * s, std::cos(half)});
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    Quatd q = UnitOrIdentity(ToDouble(*this));
    // Report the short way round, so the angle stays in [0, 180].
    if (q.w < 0.0) q = {-q.x, -q.y, -q.z, -q.w};
    const double sinHalf = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    angle = static_cast<float>(2.0 * std::atan2(sinHalf, q.w) * (180.0 / 3.14159265358979323846));
    if (sinHalf < 1e-12) {
        axis = Vector3::right();
        return;
    }
    axis = {static_cast<float>(q.x / sinHalf), static_cast<float>(q.y / sinHalf),
            static_cast<float>(q.z / sinHalf)};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    return AngleAxis(y, Vector3::up()) * AngleAxis(x, Vector3::right()) * AngleAxis(z, Vector3::forward());
}

Vector3 Quaternion::eulerAngles() const {
    const Quatd q = UnitOrIdentity(ToDouble(*this));
    // The rotation matrix R = Ry * Rx * Rz has R12 = -sin(pitch); its forward column gives yaw and its
    // middle row gives roll, each scaled by cos(pitch).
    const double r02 = 2.0 * (q.x * q.z + q.w * q.y);
    const double r22 = 1.0 - 2.0 * (q.x * q.x + q.y * q.y);
    const double r12 = 2.0 * (q.y * q.z - q.w * q.x);
    const double r10 = 2.0 * (q.x * q.y + q.w * q.z);
    const double r11 = 1.0 - 2.0 * (q.x * q.x + q.z * q.z);
    const double cosPitch = std::hypot(r02, r22);
    const double pitch = std::atan2(-r12, cosPitch);
    // Float input carries about 1e-7 of noise: closer than this to +-90 pitch, yaw and roll cannot be
    // told apart, so roll is folded into yaw for a decomposition that does not jitter.
    constexpr double kGimbalCos = 2e-6;
    if (cosPitch < kGimbalCos) {
        const double r00 = 1.0 - 2.0 * (q.y * q.y + q.z * q.z);
        const double r20 = 2.0 * (q.x * q.z - q.w * q.y);
        return {WrapDegrees(pitch), WrapDegrees(std::atan2(-r20, r00)), 0.0f};
    }
    return {WrapDegrees(pitch), WrapDegrees(std::atan2(r02, r22)), WrapDegrees(std::atan2(r10, r11))};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.normalized();
    if (f == Vector3::zero()) return identity();
    const Vector3 right = Vector3::Cross(up.normalized(), f);
    if (right.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward(), f);
    const Vector3 r = right.normalized();
    return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    // Double throughout: for nearly opposite vectors 1 + cos is far below float resolution.
    const double fl = std::sqrt(double(from.x) * from.x + double(from.y) * from.y + double(from.z) * from.z);
    const double tl = std::sqrt(double(to.x) * to.x + double(to.y) * to.y + double(to.z) * to.z);
    if (!(fl > 1e-5) || !(tl > 1e-5)) return identity();
    const double fx = from.x / fl, fy = from.y / fl, fz = from.z / fl;
    const double tx = to.x / tl, ty = to.y / tl, tz = to.z / tl;
    const double cx = fy * tz - fz * ty;
    const double cy = fz * tx - fx * tz;
    const double cz = fx * ty - fy * tx;
    const double dot = fx * tx + fy * ty + fz * tz;
    // Exactly opposite: every perpendicular axis works, the half-way formula has none.
    if (dot < 0.0 && cx * cx + cy * cy + cz * cz < 1e-24) {
        return HalfTurnAround(Vector3{float(fx), float(fy), float(fz)});
    }
    return ToFloat(UnitOrIdentity({cx, cy, cz, 1.0 + dot}));
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    const Quatd p = ToDouble(a);
    const Quatd q = ToDouble(b);
    // conj(a) * b: its vector part is sin(half angle), its scalar part cos(half angle), both scaled by
    // |a||b|.
    const double vx = p.w * q.x - q.w * p.x - (p.y * q.z - p.z * q.y);
    const double vy = p.w * q.y - q.w * p.y - (p.z * q.x - p.x * q.z);
    const double vz = p.w * q.z - q.w * p.z - (p.x * q.y - p.y * q.x);
    const double w = p.x * q.x + p.y * q.y + p.z * q.z + p.w * q.w;
    const double s = std::sqrt(vx * vx + vy * vy + vz * vz);
    return static_cast<float>(2.0 * std::atan2(s, std::fabs(w)) * (180.0 / 3.14159265358979323846));
}

Quaternion Quaternion::Inverse(Quaternion q) {
    const float n = Dot(q, q);
    if (!(n > 0.0f)) return identity();
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::normalized() const { return ToFloat(UnitOrIdentity(ToDouble(*this))); }

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    const Quatd p = UnitOrIdentity(ToDouble(a));
    Quatd q = UnitOrIdentity(ToDouble(b));
    double dot = p.x * q.x + p.y * q.y + p.z * q.z + p.w * q.w;
    if (dot < 0.0) {
        q = {-q.x, -q.y, -q.z, -q.w};
        dot = -dot;
    }
    double wp = 1.0 - t;
    double wq = t;
    // Nearly equal rotations: sin(theta) is too small to divide by, and a straight blend is exact enough.
    if (dot < 1.0 - 1e-9) {
        const double theta = std::acos(dot);
        const double sinTheta = std::sin(theta);
        wp = std::sin((1.0 - t) * theta) / sinTheta;
        wq = std::sin(t * theta) / sinTheta;
    }
    return ToFloat(
        UnitOrIdentity({p.x * wp + q.x * wq, p.y * wp + q.y * wq, p.z * wp + q.z * wq, p.w * wp + q.w * wq}));
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    const double wa = 1.0 - t;
    const double wb = t;
    return ToFloat(
        UnitOrIdentity({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}));
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle <= maxDegreesDelta) return to;
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

}  // namespace engine
