#pragma once
#include <cmath>
#include <limits>

namespace engine::mathf {

inline constexpr float pi = 3.14159265358979323846f;
inline constexpr float deg2Rad = pi / 180.0f;
inline constexpr float rad2Deg = 180.0f / pi;
// Tolerance for "same value" checks; the smallest normal float is useless for
// anything that went through a few multiplications.
inline constexpr float epsilon = 1e-6f;
inline constexpr float infinity = std::numeric_limits<float>::infinity();

constexpr float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }

constexpr float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
constexpr float lerp(float a, float b, float t) { return lerpUnclamped(a, b, clamp01(t)); }

// Equal ends give 0 rather than a division by zero.
constexpr float inverseLerp(float a, float b, float v) { return a != b ? clamp01((v - a) / (b - a)) : 0.0f; }

constexpr float sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

inline bool approximately(float a, float b) {
    const float scale = std::fmax(1.0f, std::fmax(std::fabs(a), std::fabs(b)));
    return std::fabs(b - a) <= epsilon * scale;
}

inline float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + sign(target - current) * maxDelta;
}

// Result is in [0, length); rounding can land exactly on length, which wraps to 0.
inline float repeat(float t, float length) {
    const float r = t - std::floor(t / length) * length;
    return (r < 0.0f || r >= length) ? 0.0f : r;
}

inline float pingPong(float t, float length) {
    const float r = repeat(t, length * 2.0f);
    return length - std::fabs(r - length);
}

// Shortest signed difference from a to b, in (-180, 180].
inline float deltaAngle(float a, float b) {
    const float d = repeat(b - a, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}

inline float moveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = deltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return moveTowards(current, current + delta, maxDelta);
}

inline float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

constexpr float smoothStep(float from, float to, float t) {
    t = clamp01(t);
    t = t * t * (3.0f - 2.0f * t);
    return from + (to - from) * t;
}

// Critically damped spring; never moves past target, and maxSpeed caps the speed it builds up.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);

// Gradient noise, about [0, 1]; 0.5 on every integer lattice point. Same field on every run.
float perlinNoise(float x, float y);

}  // namespace engine::mathf
