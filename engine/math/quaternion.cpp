#include "engine/math/quaternion.h"

namespace engine {
namespace {

// Columns of an orthonormal rotation matrix to quaternion, branching on the largest
// diagonal term so the square root never sees a value near zero.
Quaternion fromBasis(const Vector3& r, const Vector3& u, const Vector3& f) {
    const float trace = r.x + u.y + f.z;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        return {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    }
    if (r.x > u.y && r.x > f.z) {
        const float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
        return {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    }
    if (u.y > f.z) {
        const float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
        return {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    }
    const float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
    return {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
}

// The + 0 turns a -0 into 0.
float degrees360(double radians) { return mathf::repeat(static_cast<float>(radians) * mathf::rad2Deg, 360.0f) + 0.0f; }

}  // namespace

Vector3 Quaternion::eulerAngles() const {
    // Entries of the rotation matrix Ry * Rx * Rz that isolate each angle. Normalising
    // in double keeps that matrix orthonormal, which yaw and roll need close to straight up.
    const double n = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
    if (n == 0.0) return Vector3::zero();
    const double qx = x / n, qy = y / n, qz = z / n, qw = w / n;
    const double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    const double m02 = 2.0 * (qx * qz + qw * qy);
    const double m10 = 2.0 * (qx * qy + qw * qz);
    const double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    const double m12 = 2.0 * (qy * qz - qw * qx);
    const double m20 = 2.0 * (qx * qz - qw * qy);
    const double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);

    const double cosPitch = std::hypot(m02, m22);
    const double pitch = std::atan2(-m12, cosPitch);
    if (cosPitch > 1e-6) {
        return {degrees360(pitch), degrees360(std::atan2(m02, m22)), degrees360(std::atan2(m10, m11))};
    }
    // Straight up or down: yaw and roll turn about the same axis, so put it all in yaw.
    return {degrees360(pitch), degrees360(std::atan2(-m20, m00)), 0.0f};
}

Quaternion Quaternion::lookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = forward.normalized();
    if (f == Vector3::zero()) return identity();
    const Vector3 r = Vector3::cross(up, f);
    // Looking along up leaves no side direction; pitch straight there from +Z instead.
    if (r.sqrMagnitude() < 1e-12f) return fromToRotation(Vector3::forward(), f);
    const Vector3 rn = r.normalized();
    return fromBasis(rn, Vector3::cross(f, rn), f);
}

Quaternion Quaternion::fromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.normalized(), b = to.normalized();
    if (a == Vector3::zero() || b == Vector3::zero()) return identity();
    // 1 + cos(angle) written as |a + b|^2 / 2 stays accurate close to opposite directions.
    const float halfSum = 0.5f * (a + b).sqrMagnitude();
    if (halfSum < 1e-12f) {
        // Opposite: any perpendicular axis works; prefer one that keeps up as up.
        Vector3 axis = Vector3::projectOnPlane(Vector3::up(), a);
        if (axis.sqrMagnitude() < 1e-12f) axis = Vector3::projectOnPlane(Vector3::right(), a);
        return angleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::cross(a, b);
    return Quaternion{c.x, c.y, c.z, halfSum}.normalized();
}

Quaternion Quaternion::slerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    float d = dot(a, b);
    const float flip = d < 0.0f ? -1.0f : 1.0f;
    d *= flip;
    float wa = 1.0f - t, wb = t;
    // Nearly equal rotations make sin(theta) vanish; a normalised lerp is exact enough there.
    if (d < 0.9995f) {
        const float theta = std::acos(d);
        const float s = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    wb *= flip;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

}  // namespace engine
