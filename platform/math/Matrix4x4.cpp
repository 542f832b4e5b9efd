/*
 * Builds, combines, applies and inverts 4x4 transforms stored as 16 floats in column-major order,
 * so translation sits in elements 12 to 14. The affine builders start from the identity and
 * overwrite only the elements they need, while the perspective builder starts from zero. Rotations
 * come from quaternions, and the camera matrices reuse that path. Determinant and inverse go
 * through a double-precision GLM copy and are narrowed to float at the end. Projection arguments
 * are checked before any division, and bad ones throw.
 */
#include "platform/math/Matrix4x4.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

glm::dmat4 ToGlmDouble(const Matrix4x4& m) {
    glm::dmat4 out;
    // GLM indexes column first, while Matrix4x4's call operator takes the row first, hence the
    // swapped indices.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) out[c][r] = m(r, c);
    return out;
}

float MaxAbsElement(const Matrix4x4& m) {
    float largest = 0.0f;
    // A NaN element is skipped, because std::max keeps its first argument when the comparison is
    // false.
    for (int i = 0; i < 16; ++i) largest = std::max(largest, std::fabs(m.data()[i]));
    return largest;
}

// The message is an ordinary argument, so callers build its string even when the check passes.
void Require(bool ok, const char* function, const std::string& message) {
    if (!ok) throw std::invalid_argument(std::string(function) + ": " + message);
}

}  // namespace

Matrix4x4 Matrix4x4::zero() {
    Matrix4x4 m;
    std::fill(m.m_, m.m_ + 16, 0.0f);
    return m;
}

Matrix4x4 Matrix4x4::FromColumnMajor(const float* values) {
    Matrix4x4 m;
    // The source must hold at least 16 readable floats.
    std::memcpy(m.m_, values, sizeof(m.m_));
    return m;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    // Writing to a separate result keeps both operands intact, so a = a * b works.
    Matrix4x4 out = Matrix4x4::zero();
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            out(r, c) = a(r, 0) * b(0, c) + a(r, 1) * b(1, c) + a(r, 2) * b(2, c) + a(r, 3) * b(3, c);
        }
    }
    return out;
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    // Exact comparison: +0 equals -0, and a matrix containing NaN is not equal even to itself.
    return std::equal(a.data(), a.data() + 16, b.data());
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    const Vector3 v = MultiplyPoint3x4(p);
    // Bottom row times (p, 1). For affine matrices this is 1, so the divide changes nothing.
    const float w = m_[3] * p.x + m_[7] * p.y + m_[11] * p.z + m_[15];
    if (w == 0.0f) return v;
    return v / w;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return {m_[0] * p.x + m_[4] * p.y + m_[8] * p.z + m_[12],
            m_[1] * p.x + m_[5] * p.y + m_[9] * p.z + m_[13],
            m_[2] * p.x + m_[6] * p.y + m_[10] * p.z + m_[14]};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m_[0] * v.x + m_[4] * v.y + m_[8] * v.z, m_[1] * v.x + m_[5] * v.y + m_[9] * v.z,
            m_[2] * v.x + m_[6] * v.y + m_[10] * v.z};
}

float Matrix4x4::determinant() const { return static_cast<float>(glm::determinant(ToGlmDouble(*this))); }

std::optional<Matrix4x4> Matrix4x4::tryInverse() const {
    const glm::dmat4 d = ToGlmDouble(*this);
    const double det = glm::determinant(d);
    // Relative to the matrix's scale, so small but well-conditioned transforms still invert.
    const double scale = MaxAbsElement(*this);
    // Multiplying a matrix by k multiplies its determinant by k^4, hence the fourth power. The
    // identity times 0.001 has determinant 1e-12 against a threshold of 1e-26, so it inverts. The
    // zero matrix gives 0 <= 0 and is rejected, and the finite check catches NaN, which the
    // comparison would let through.
    if (!std::isfinite(det) || std::fabs(det) <= 1e-14 * scale * scale * scale * scale) return std::nullopt;
    const glm::dmat4 inv = glm::inverse(d);
    Matrix4x4 out;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) out(r, c) = static_cast<float>(inv[c][r]);
    return out;
}

Matrix4x4 Matrix4x4::inverse() const { return tryInverse().value_or(zero()); }

Matrix4x4 Matrix4x4::transpose() const {
    Matrix4x4 out;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) out(r, c) = (*this)(c, r);
    return out;
}

Matrix4x4 Matrix4x4::Translate(Vector3 v) {
    Matrix4x4 m;
    m.m_[12] = v.x;
    m.m_[13] = v.y;
    m.m_[14] = v.z;
    return m;
}

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    // The formulas below hold only for unit quaternions; a zero one becomes the identity here.
    q = q.normalized();
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 m;
    m(0, 0) = 1.0f - 2.0f * (yy + zz);
    m(1, 0) = 2.0f * (xy + wz);
    m(2, 0) = 2.0f * (xz - wy);
    m(0, 1) = 2.0f * (xy - wz);
    m(1, 1) = 1.0f - 2.0f * (xx + zz);
    m(2, 1) = 2.0f * (yz + wx);
    // For 90 degrees about +y, y = w = 0.7071, so this element is 1 and +z turns to +x.
    m(0, 2) = 2.0f * (xz + wy);
    m(1, 2) = 2.0f * (yz - wx);
    m(2, 2) = 1.0f - 2.0f * (xx + yy);
    return m;
}

Matrix4x4 Matrix4x4::Scale(Vector3 s) {
    Matrix4x4 m;
    m.m_[0] = s.x;
    m.m_[5] = s.y;
    m.m_[10] = s.z;
    return m;
}

Matrix4x4 Matrix4x4::TRS(Vector3 pos, Quaternion rot, Vector3 scale) {
    Matrix4x4 m = Rotate(rot);
    // Scaling the columns equals multiplying by Scale(scale) on the right, without a full product.
    // Position is written afterwards and stays unscaled.
    for (int r = 0; r < 3; ++r) {
        m(r, 0) *= scale.x;
        m(r, 1) *= scale.y;
        m(r, 2) *= scale.z;
    }
    m.m_[12] = pos.x;
    m.m_[13] = pos.y;
    m.m_[14] = pos.z;
    return m;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
    // The checks are phrased as what must hold, so NaN fails them too.
    Require(fovYDegrees > 0.0f && fovYDegrees < 180.0f, "Perspective",
            "field of view must be in (0, 180) degrees, got " + std::to_string(fovYDegrees));
    Require(aspect > 0.0f && std::isfinite(aspect), "Perspective",
            "aspect must be positive, got " + std::to_string(aspect));
    Require(zNear > 0.0f && zFar > zNear && std::isfinite(zFar), "Perspective",
            "need 0 < near < far, got near " + std::to_string(zNear) + " far " + std::to_string(zFar));
    const float f = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
    // Starting from zero leaves element (3, 3) at 0, so w is exactly the view z.
    Matrix4x4 m = zero();
    m(0, 0) = f / aspect;
    m(1, 1) = f;
    // Left-handed: view z = near maps to clip -1, z = far to +1, and w takes +z.
    m(2, 2) = (zFar + zNear) / (zFar - zNear);
    // With near 1 and far 3 the terms are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3
    // = 1.
    m(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
    m(3, 2) = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    const bool finite = std::isfinite(left) && std::isfinite(right) && std::isfinite(bottom) &&
                        std::isfinite(top) && std::isfinite(zNear) && std::isfinite(zFar);
    Require(finite, "Ortho", "the view box must have finite bounds");
    // Finiteness is tested first because NaN != NaN is true and would pass here. Reversed bounds
    // are accepted and flip that axis.
    Require(right != left && top != bottom && zFar != zNear, "Ortho",
            "the view box must not be empty (left != right, bottom != top, near != far)");
    Matrix4x4 m;
    m(0, 0) = 2.0f / (right - left);
    m(1, 1) = 2.0f / (top - bottom);
    m(2, 2) = 2.0f / (zFar - zNear);
    // With left 0 and right 10, the scale is 0.2 and the offset -1, so x = 0 maps to -1 and x = 10
    // to 1.
    m(0, 3) = -(right + left) / (right - left);
    m(1, 3) = -(top + bottom) / (top - bottom);
    m(2, 3) = -(zFar + zNear) / (zFar - zNear);
    return m;
}

Matrix4x4 Matrix4x4::View(Vector3 position, Quaternion rotation) {
    // The inverse of a rotation is its transpose, so no general inverse is needed.
    Matrix4x4 m = Rotate(rotation).transpose();
    // Rotating the negated position makes the camera's own position map to the origin.
    const Vector3 t = -m.MultiplyVector(position);
    m.m_[12] = t.x;
    m.m_[13] = t.y;
    m.m_[14] = t.z;
    return m;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 eye, Vector3 target, Vector3 up) {
    // When eye and target coincide, LookRotation returns the identity, leaving a pure translation
    // by -eye.
    return View(eye, Quaternion::LookRotation(target - eye, up));
}

}  // namespace engine
