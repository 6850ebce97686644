#include "engine/math/mathf.h"

#include <array>
#include <cstdint>
#include <utility>

namespace engine::mathf {

float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    smoothTime = std::fmax(1e-4f, smoothTime);
    const float omega = 2.0f / smoothTime;
    // Cheap polynomial stand-in for exp(-omega * dt), good for the step sizes games use.
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    const float maxChange = maxSpeed * smoothTime;
    const float change = clamp(current - target, -maxChange, maxChange);
    const float goal = current - change;  // the target pulled in to respect maxSpeed

    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = goal + (change + temp) * decay;

    // Arriving fast or in a long frame carries the approximation past the target; stop on it instead.
    if ((target - current) * (output - target) >= 0.0f) {
        output = target;
        velocity = 0.0f;
    }
    return output;
}

namespace {

// Fixed shuffle of 0..255 so the noise field is the same on every device and run.
constexpr std::array<std::uint8_t, 256> makePermutation() {
    std::array<std::uint8_t, 256> p{};
    for (int i = 0; i < 256; ++i) p[i] = static_cast<std::uint8_t>(i);
    std::uint32_t state = 0x2545F491u;
    for (int i = 255; i > 0; --i) {
        state = state * 1664525u + 1013904223u;
        const int j = static_cast<int>((state >> 8) % static_cast<std::uint32_t>(i + 1));
        std::swap(p[i], p[j]);
    }
    return p;
}

constexpr std::array<std::uint8_t, 256> permutation = makePermutation();

int latticeHash(int ix, int iy) { return permutation[(permutation[ix & 255] + iy) & 255]; }

// Eight unit gradients 45 degrees apart.
float gradientDot(int hash, float dx, float dy) {
    constexpr float d = 0.70710678f;
    switch (hash & 7) {
        case 0: return dx;
        case 1: return -dx;
        case 2: return dy;
        case 3: return -dy;
        case 4: return d * (dx + dy);
        case 5: return d * (-dx + dy);
        case 6: return d * (dx - dy);
        default: return d * (-dx - dy);
    }
}

float fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

}  // namespace

float perlinNoise(float x, float y) {
    const float fx = std::floor(x), fy = std::floor(y);
    // Wrap before converting: the table repeats every 256 cells and huge inputs must not overflow int.
    const int ix = static_cast<int>(repeat(fx, 256.0f));
    const int iy = static_cast<int>(repeat(fy, 256.0f));
    const float dx = x - fx, dy = y - fy;

    const float n00 = gradientDot(latticeHash(ix, iy), dx, dy);
    const float n10 = gradientDot(latticeHash(ix + 1, iy), dx - 1.0f, dy);
    const float n01 = gradientDot(latticeHash(ix, iy + 1), dx, dy - 1.0f);
    const float n11 = gradientDot(latticeHash(ix + 1, iy + 1), dx - 1.0f, dy - 1.0f);

    const float u = fade(dx), v = fade(dy);
    const float n = lerpUnclamped(lerpUnclamped(n00, n10, u), lerpUnclamped(n01, n11, u), v);
    // With unit gradients |n| <= sqrt(1/2); stretch that onto [0, 1].
    return clamp01(0.5f + n * 0.70710678f);
}

}  // namespace engine::mathf
