#pragma once
// A small seeded generator: every sound is the same on every machine and every run.
#include <cstdint>

namespace snd {

class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    double bipolar() { return uniform() * 2.0 - 1.0; }
    double range(double low, double high) { return low + (high - low) * uniform(); }
    // Multiplies `value` by a random factor within +-`fraction`: variation between takes.
    double vary(double value, double fraction) { return value * (1.0 + fraction * bipolar()); }

private:
    std::uint64_t state_;
};

}  // namespace snd
