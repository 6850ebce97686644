/*
 * A plain value type for colour arithmetic, whose operators treat alpha like the other channels,
 * so adding two opaque colours gives alpha 2.
 */
#pragma once
#include "engine/math/mathf.h"

namespace engine {

// Linear RGBA, each channel nominally 0..1 (not clamped, so HDR values survive maths).
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Color yellow() { return {1.0f, 1.0f, 0.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f}; }
    static constexpr Color grey() { return gray(); }
    // Alpha must be spelled out here, because the three-argument form used by the other constants
    // defaults to opaque.
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Alpha is scaled too: white() * 0.5f is half-transparent grey, not opaque grey.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    friend constexpr Color operator*(float s, const Color& c) { return c * s; }
    // Exact comparison per channel, so a computed colour can differ from a constant by rounding
    // alone.
    constexpr bool operator==(const Color&) const = default;

    // Alpha is blended as well. Red to blue at 0.25 gives (0.75, 0, 0.25, 1); t outside 0..1 stops
    // at an end.
    static constexpr Color lerp(const Color& from, const Color& to, float t) {
        return from + (to - from) * mathf::clamp01(t);
    }
};

}  // namespace engine
