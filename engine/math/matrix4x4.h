#pragma once
#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

// Column-major (m[col * 4 + row]) so it uploads to GL without a transpose.
// Vectors are columns: (a * b) * p applies b first.
struct Matrix4x4 {
    float m[16] = {};

    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }

    static constexpr Matrix4x4 identity() {
        Matrix4x4 r;
        r(0, 0) = r(1, 1) = r(2, 2) = r(3, 3) = 1.0f;
        return r;
    }
    static constexpr Matrix4x4 translate(const Vector3& v) {
        Matrix4x4 r = identity();
        r(0, 3) = v.x;
        r(1, 3) = v.y;
        r(2, 3) = v.z;
        return r;
    }
    static constexpr Matrix4x4 scale(const Vector3& s) {
        Matrix4x4 r;
        r(0, 0) = s.x;
        r(1, 1) = s.y;
        r(2, 2) = s.z;
        r(3, 3) = 1.0f;
        return r;
    }
    // q is expected to be unit length.
    static constexpr Matrix4x4 rotate(const Quaternion& q) { return trs(Vector3::zero(), q, Vector3::one()); }
    // Scale first, then rotate, then translate.
    static constexpr Matrix4x4 trs(const Vector3& pos, const Quaternion& q, const Vector3& s) {
        const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
        const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
        const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
        Matrix4x4 r;
        r(0, 0) = (1.0f - 2.0f * (yy + zz)) * s.x;
        r(1, 0) = 2.0f * (xy + wz) * s.x;
        r(2, 0) = 2.0f * (xz - wy) * s.x;
        r(0, 1) = 2.0f * (xy - wz) * s.y;
        r(1, 1) = (1.0f - 2.0f * (xx + zz)) * s.y;
        r(2, 1) = 2.0f * (yz + wx) * s.y;
        r(0, 2) = 2.0f * (xz + wy) * s.z;
        r(1, 2) = 2.0f * (yz - wx) * s.z;
        r(2, 2) = (1.0f - 2.0f * (xx + yy)) * s.z;
        r(0, 3) = pos.x;
        r(1, 3) = pos.y;
        r(2, 3) = pos.z;
        r(3, 3) = 1.0f;
        return r;
    }

    // View space looks along +Z; clip space is GL's, depth -1 at zNear and +1 at zFar.
    static Matrix4x4 perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
        const float f = 1.0f / std::tan(fovYDegrees * mathf::deg2Rad * 0.5f);
        Matrix4x4 r;
        r(0, 0) = f / aspect;
        r(1, 1) = f;
        r(2, 2) = (zFar + zNear) / (zFar - zNear);
        r(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
        r(3, 2) = 1.0f;
        return r;
    }
    static constexpr Matrix4x4 orthographic(float left, float right, float bottom, float top, float zNear, float zFar) {
        Matrix4x4 r;
        r(0, 0) = 2.0f / (right - left);
        r(1, 1) = 2.0f / (top - bottom);
        r(2, 2) = 2.0f / (zFar - zNear);
        r(0, 3) = -(right + left) / (right - left);
        r(1, 3) = -(top + bottom) / (top - bottom);
        r(2, 3) = -(zFar + zNear) / (zFar - zNear);
        r(3, 3) = 1.0f;
        return r;
    }
    // Camera-to-world transform at eye facing target; invert it for the view matrix.
    static Matrix4x4 lookAt(const Vector3& eye, const Vector3& target, const Vector3& up) {
        return trs(eye, Quaternion::lookRotation(target - eye, up), Vector3::one());
    }

    constexpr Matrix4x4 operator*(const Matrix4x4& b) const {
        Matrix4x4 r;
        for (int col = 0; col < 4; ++col) {
            for (int row = 0; row < 4; ++row) {
                float sum = 0.0f;
                for (int k = 0; k < 4; ++k) sum += (*this)(row, k) * b(k, col);
                r(row, col) = sum;
            }
        }
        return r;
    }

    // Full projective transform including the divide by w.
    constexpr Vector3 multiplyPoint(const Vector3& p) const {
        const Vector3 v = multiplyPoint3x4(p);
        const float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
        return v / w;
    }
    // Affine only: ignores the bottom row.
    constexpr Vector3 multiplyPoint3x4(const Vector3& p) const {
        return multiplyVector(p) + Vector3{m[12], m[13], m[14]};
    }
    // Direction: no translation.
    constexpr Vector3 multiplyVector(const Vector3& v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }

    // How much the matrix enlarges what it places: the length of its longest axis.
    float largestScale() const {
        return std::max({multiplyVector(Vector3::right()).magnitude(), multiplyVector(Vector3::up()).magnitude(),
                         multiplyVector(Vector3::forward()).magnitude()});
    }

    constexpr Matrix4x4 transpose() const {
        Matrix4x4 r;
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col) r(col, row) = (*this)(row, col);
        return r;
    }
    // General inverse; a singular matrix gives all zeros.
    Matrix4x4 inverse() const;
};

}  // namespace engine
