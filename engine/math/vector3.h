/*
 * Three-component float vector with the geometry helpers built on it: products, interpolation,
 * angles, projection and clamping. Most helpers reduce to dot, cross and sqrMagnitude, and those
 * that divide by a length first test for a near-zero one and return a fixed answer instead.
 * signedAngle builds on angle, projectOnPlane on project, and smoothDamp on clampMagnitude, so
 * edge-case behaviour carries over from one to the next.
 */
#pragma once
#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

// Left-handed: +X right, +Y up, +Z forward.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x, float y, float z) : x(x), y(y), z(z) {}

    static constexpr Vector3 zero() { return {}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }

    constexpr Vector3 operator+(const Vector3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(const Vector3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    friend constexpr Vector3 operator*(float s, const Vector3& v) { return v * s; }
    constexpr Vector3& operator+=(const Vector3& o) { return *this = *this + o; }
    constexpr Vector3& operator-=(const Vector3& o) { return *this = *this - o; }
    constexpr Vector3& operator*=(float s) { return *this = *this * s; }
    constexpr Vector3& operator/=(float s) { return *this = *this / s; }
    constexpr bool operator==(const Vector3&) const = default;

    // Any index past 1 reads z, so a bad index cannot reach outside the struct.
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Tiny vectors have no usable direction; zero is safer than a blown-up one.
    Vector3 normalized() const {
        const float m = magnitude();
        // The test also guards the division: a zero vector returns zero rather than NaN
        // components.
        return m > 1e-5f ? *this / m : zero();
    }
    // A vector too short to have a direction becomes zero here, not unit length.
    void normalize() { *this = normalized(); }

    static constexpr float dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters: swapping a and b negates the result. right() x up() gives {0, 0, 1}, which is
    // forward().
    static constexpr Vector3 cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static constexpr Vector3 scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Taken per component, so the result may equal neither input: {1, 5, 0} and {2, 3, 0} give {1,
    // 3, 0}. Useful for growing bounds together with max.
    static constexpr Vector3 min(const Vector3& a, const Vector3& b) {
        return {a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y, a.z < b.z ? a.z : b.z};
    }
    static constexpr Vector3 max(const Vector3& a, const Vector3& b) {
        return {a.x > b.x ? a.x : b.x, a.y > b.y ? a.y : b.y, a.z > b.z ? a.z : b.z};
    }
    static float distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }

    // t outside [0, 1] extrapolates past a or b; t = 2 lands as far beyond b as b is from a.
    static constexpr Vector3 lerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
    static constexpr Vector3 lerp(const Vector3& a, const Vector3& b, float t) {
        return lerpUnclamped(a, b, mathf::clamp01(t));
    }

    static Vector3 moveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
        const Vector3 toTarget = target - current;
        const float sqrDist = toTarget.sqrMagnitude();
        // The zero test comes first because the step below divides by the distance. A negative
        // maxDistance skips the arrival test and moves away from the target.
        if (sqrDist == 0.0f || (maxDistance >= 0.0f && sqrDist <= maxDistance * maxDistance)) return target;
        // With the target 10 units off and maxDistance 3, toTarget is scaled by 0.3, a step of
        // exactly 3.
        return current + toTarget * (maxDistance / std::sqrt(sqrDist));
    }

    // Degrees in [0, 180]. atan2 keeps small angles accurate where acos of the dot would not.
    static float angle(const Vector3& from, const Vector3& to) {
        // The limit applies to the product of both squared lengths, so a zero vector on either
        // side yields 0 degrees.
        if (from.sqrMagnitude() * to.sqrMagnitude() < 1e-30f) return 0.0f;
        // Neither input needs normalising: both atan2 arguments carry the same factor, the product
        // of the two lengths, and it cancels.
        return std::atan2(cross(from, to).magnitude(), dot(from, to)) * mathf::rad2Deg;
    }
    // Positive when turning from -> to is a positive rotation about axis.
    static float signedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
        // Only the sign of the dot product is used, so axis may have any length. right() to up()
        // about forward() is +90; swapping the two gives -90.
        return angle(from, to) * mathf::sign(dot(axis, cross(from, to)));
    }

    static Vector3 project(const Vector3& v, const Vector3& onNormal) {
        const float sqrLen = onNormal.sqrMagnitude();
        if (sqrLen < 1e-15f) return zero();
        // Dividing by the squared length lets onNormal be any length: {2, 3, 0} on {0, 2, 0} is 6
        // / 4 = 1.5 times the normal, {0, 3, 0}.
        return onNormal * (dot(v, onNormal) / sqrLen);
    }
    static Vector3 projectOnPlane(const Vector3& v, const Vector3& planeNormal) {
        // With a near-zero normal project returns zero, so v comes back unchanged.
        return v - project(v, planeNormal);
    }
    // normal is expected to be unit length.
    static constexpr Vector3 reflect(const Vector3& direction, const Vector3& normal) {
        // {1, -1, 0} against up() has dot -1, so twice the normal is added, giving {1, 1, 0}.
        return direction - normal * (2.0f * dot(normal, direction));
    }
    static Vector3 clampMagnitude(const Vector3& v, float maxLength) {
        // Vectors within the limit return untouched, with no square root or rounding. {3, 4, 0}
        // limited to 2 becomes {1.2, 1.6, 0}.
        if (v.sqrMagnitude() <= maxLength * maxLength) return v;
        return v.normalized() * maxLength;
    }

    // Vector form of mathf::smoothDamp: caps the whole displacement, not each axis.
    static Vector3 smoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                              float maxSpeed, float deltaTime);
};

}  // namespace engine
