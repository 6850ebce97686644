/*
 * Two-component float vector whose arithmetic works component by component. The compound
 * assignments are written through the binary operators, and lengths, distances and directions all
 * come from sqrMagnitude, so a change to one of these basics reaches everything built on it.
 */
#pragma once
#include <cmath>

#include "engine/math/mathf.h"

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x, float y) : x(x), y(y) {}

    static constexpr Vector2 zero() { return {}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    constexpr Vector2 operator+(const Vector2& o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(const Vector2& o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    friend constexpr Vector2 operator*(float s, const Vector2& v) { return v * s; }
    constexpr Vector2& operator+=(const Vector2& o) { return *this = *this + o; }
    constexpr Vector2& operator-=(const Vector2& o) { return *this = *this - o; }
    constexpr Vector2& operator*=(float s) { return *this = *this * s; }
    constexpr Vector2& operator/=(float s) { return *this = *this / s; }
    constexpr bool operator==(const Vector2&) const = default;

    // No square root, so it suits comparisons: test it against a squared limit, as 5 units against
    // 25.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Tiny vectors have no usable direction; zero is safer than a blown-up one.
    Vector2 normalized() const {
        const float m = magnitude();
        // {3, 4} has length 5 and gives {0.6, 0.8}. The result is either unit length or exactly
        // zero, so a caller that needs a direction must handle zero.
        return m > 1e-5f ? *this / m : zero();
    }

    static constexpr float dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
    static constexpr Vector2 lerp(const Vector2& a, const Vector2& b, float t) {
        // The clamp keeps the result between a and b even when t overshoots.
        return a + (b - a) * mathf::clamp01(t);
    }
};

}  // namespace engine
