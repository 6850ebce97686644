#pragma once
// Mono sample buffers at the one rate the game plays, and curves over time.
#include <cstddef>
#include <functional>
#include <vector>

namespace snd {

constexpr int kSampleRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<float>;

// A value over time in seconds: envelopes, pitch glides, filter sweeps.
using Curve = std::function<double(double)>;

inline std::size_t toFrames(double seconds) {
    return seconds <= 0.0 ? 0 : static_cast<std::size_t>(seconds * kSampleRate + 0.5);
}

inline double toSeconds(std::size_t frame) { return static_cast<double>(frame) / kSampleRate; }

inline Curve constant(double value) {
    return [value](double) { return value; };
}

}  // namespace snd
