/*
 * Turns one shared stream of 32-bit numbers into integers, floats, points and rotations. The draws
 * advance the same state, so adding or removing one changes the results of those after it until
 * the next seeding.
 */
#include "engine/core/random.h"

#include <cmath>

#include "engine/math/mathf.h"

namespace engine {
namespace {

// xoshiro128** with a splitmix64 seeding: small, fast and well distributed.
struct Generator {
    // Fixed starting words make an unseeded run repeat too.
    std::uint32_t s[4] = {0x9E3779B9u, 0x243F6A88u, 0xB7E15162u, 0x3C6EF372u};

    static std::uint32_t rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

    std::uint32_t next() {
        const std::uint32_t result = rotl(s[1] * 5, 7) * 9;
        const std::uint32_t t = s[1] << 9;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = rotl(s[3], 11);
        return result;
    }

    void seed(std::uint64_t value) {
        for (auto& word : s) {
            value += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = value;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            word = static_cast<std::uint32_t>(z ^ (z >> 31));
        }
    }
};

Generator& generator() {
    static Generator g;
    return g;
}

}  // namespace

void Random::seed(std::uint64_t seed) { generator().seed(seed); }

std::uint32_t Random::nextU32() { return generator().next(); }

int Random::range(int minInclusive, int maxExclusive) {
    // An empty range returns without drawing, so the stream does not move.
    if (maxExclusive <= minInclusive) return minInclusive;
    // The span is taken in 64 bits because it may exceed an int. The draw is then scaled into it:
    // for range(0, 10) a draw of 0x80000000 gives (2^31 * 10) >> 32 = 5.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>((nextU32() * span) >> 32));
}

// Keeps the top 24 bits, which a float holds exactly; the largest, 2^24 - 1, divides to exactly 1.
float Random::value() { return static_cast<float>(nextU32() >> 8) / static_cast<float>((1u << 24) - 1); }

float Random::range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

Vector2 Random::insideUnitCircle() {
    float angle = value() * 2 * mathf::pi;
    // The root spreads points evenly by area: a draw of 0.25 gives radius 0.5, whose disc is a
    // quarter of the whole.
    float radius = std::sqrt(value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

Vector3 Random::onUnitSphere() {
    float z = range(-1.0f, 1.0f);
    float angle = value() * 2 * mathf::pi;
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

// The cube root does the same for volume: a draw of 0.125 gives radius 0.5.
Vector3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

Quaternion Random::rotation() {
    // Uniform over rotations (Shoemake).
    float u1 = value(), u2 = value() * 2 * mathf::pi, u3 = value() * 2 * mathf::pi;
    // The squares of a and b add up to 1, so the quaternion already has unit length and
    // normalizing only removes rounding.
    float a = std::sqrt(1 - u1), b = std::sqrt(u1);
    return Quaternion(a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)).normalized();
}

}  // namespace engine
