#pragma once
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/vector3.h"

namespace engine {

// Unit quaternion rotation. A positive angle about an axis turns the other axes the
// left-handed way: +90 about +Y takes +Z to +X.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

    static constexpr Quaternion identity() { return {}; }

    // A zero axis gives identity.
    static Quaternion angleAxis(float degrees, const Vector3& axis) {
        const Vector3 n = axis.normalized();
        const float half = degrees * mathf::deg2Rad * 0.5f;
        const float s = std::sin(half);
        return {n.x * s, n.y * s, n.z * s, std::cos(half)};
    }

    // Applied roll (z) first, then pitch (x), then yaw (y), so yaw always turns about world up.
    static Quaternion euler(float xDegrees, float yDegrees, float zDegrees) {
        return angleAxis(yDegrees, Vector3::up()) * angleAxis(xDegrees, Vector3::right()) *
               angleAxis(zDegrees, Vector3::forward());
    }
    static Quaternion euler(const Vector3& degrees) { return euler(degrees.x, degrees.y, degrees.z); }
    // Inverse of euler(); each angle in [0, 360). At straight up/down, z is folded into y.
    Vector3 eulerAngles() const;

    // +Z along forward, +Y as close to up as possible. A zero forward gives identity.
    static Quaternion lookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
    // Shortest rotation taking the direction of from onto the direction of to.
    static Quaternion fromToRotation(const Vector3& from, const Vector3& to);

    // (a * b) applies b first.
    constexpr Quaternion operator*(const Quaternion& b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y - x * b.z + y * b.w + z * b.x,
                w * b.z + x * b.y - y * b.x + z * b.w, w * b.w - x * b.x - y * b.y - z * b.z};
    }
    constexpr Vector3 operator*(const Vector3& v) const {
        const Vector3 u{x, y, z};
        const Vector3 t = Vector3::cross(u, v) * 2.0f;
        return v + t * w + Vector3::cross(u, t);
    }
    constexpr bool operator==(const Quaternion&) const = default;

    constexpr Quaternion inverse() const {
        const float n = dot(*this, *this);
        return {-x / n, -y / n, -z / n, w / n};
    }
    // A degenerate quaternion has no rotation to keep; identity is the safe answer.
    Quaternion normalized() const {
        const float n = std::sqrt(dot(*this, *this));
        if (n < mathf::epsilon) return identity();
        return {x / n, y / n, z / n, w / n};
    }

    static constexpr float dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Degrees in [0, 180], from the relative rotation so small angles stay accurate.
    static float angle(const Quaternion& a, const Quaternion& b) {
        const Quaternion r = a.inverse() * b;
        const float s = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
        return 2.0f * std::atan2(s, std::fabs(r.w)) * mathf::rad2Deg;
    }

    // Both interpolate along the shorter arc.
    static Quaternion slerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion slerp(const Quaternion& a, const Quaternion& b, float t) {
        return slerpUnclamped(a, b, mathf::clamp01(t));
    }
    static Quaternion lerp(const Quaternion& a, const Quaternion& b, float t) {
        t = mathf::clamp01(t);
        const float sb = dot(a, b) < 0.0f ? -t : t;
        const float sa = 1.0f - t;
        return Quaternion{a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb}
            .normalized();
    }
    static Quaternion rotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
        const float total = angle(from, to);
        if (total == 0.0f || total <= maxDegrees) return to;  // exact arrival, so callers can test for it
        return slerpUnclamped(from, to, maxDegrees / total);
    }

    // Angle in [0, 360]; axis is +X when there is no rotation to speak of.
    void toAngleAxis(float& degrees, Vector3& axis) const {
        const Quaternion q = normalized();
        const float s = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
        degrees = 2.0f * std::atan2(s, q.w) * mathf::rad2Deg;
        axis = s > 1e-7f ? Vector3{q.x / s, q.y / s, q.z / s} : Vector3::right();
    }
};

}  // namespace engine
