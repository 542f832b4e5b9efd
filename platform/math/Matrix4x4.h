#pragma once

#include <optional>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

// Column-major 4x4 float matrix acting on column vectors. View space is left-handed looking down +z;
// projections map it to OpenGL clip space (z in [-1, 1]).
class Matrix4x4 {
  public:
    // Identity.
    constexpr Matrix4x4() : m_{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1} {}

    static constexpr Matrix4x4 identity() { return {}; }
    static Matrix4x4 zero();
    // Builds from 16 floats in column-major order.
    static Matrix4x4 FromColumnMajor(const float* values);

    // Element at (row, col), both 0..3.
    float& operator()(int row, int col) { return m_[col * 4 + row]; }
    float operator()(int row, int col) const { return m_[col * 4 + row]; }
    // Column access, so that m[col][row] reads an element.
    float* operator[](int col) { return m_ + col * 4; }
    const float* operator[](int col) const { return m_ + col * 4; }
    // 16 floats, column-major, ready for the renderer.
    const float* data() const { return m_; }
    float* data() { return m_; }

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
    friend bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }

    // Full transform with perspective divide; a point mapping to w = 0 is returned undivided.
    Vector3 MultiplyPoint(Vector3 p) const;
    // Affine transform (ignores the bottom row): faster for TRS matrices.
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    // Direction transform: no translation.
    Vector3 MultiplyVector(Vector3 v) const;

    float determinant() const;
    // Inverse, or nullopt when the matrix is singular.
    std::optional<Matrix4x4> tryInverse() const;
    // Inverse; the zero matrix when singular (check determinant() or use tryInverse() if that can happen).
    Matrix4x4 inverse() const;
    Matrix4x4 transpose() const;
    Vector3 GetPosition() const { return {m_[12], m_[13], m_[14]}; }

    static Matrix4x4 Translate(Vector3 v);
    static Matrix4x4 Rotate(Quaternion q);
    static Matrix4x4 Scale(Vector3 s);
    // Translation * rotation * scale: scales first, then rotates, then moves.
    static Matrix4x4 TRS(Vector3 pos, Quaternion rot, Vector3 scale);

    // Perspective projection; fovY in degrees (0, 180), aspect = width / height > 0, 0 < near < far.
    // Throws std::invalid_argument otherwise.
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    // Orthographic projection of the box [left, right] x [bottom, top] x [near, far].
    // Throws std::invalid_argument for an empty box.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    // World-to-camera matrix for a camera at position with rotation: the inverse of its TRS without scale.
    static Matrix4x4 View(Vector3 position, Quaternion rotation);
    // World-to-camera matrix for a camera at eye looking at target, keeping its +y near up.
    static Matrix4x4 LookAt(Vector3 eye, Vector3 target, Vector3 up = Vector3::up());

  private:
    float m_[16];
};

}  // namespace engine
