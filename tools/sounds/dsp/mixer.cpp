/*
 * Adds layers together, measures and sets levels, fades ends and closes loops, all in place on the
 * caller's buffer. Sums aren't limited, so a mix can go past 1 until normalisePeak scales it. The
 * two loop functions take a buffer rendered longer than the loop and cut it to length.
 */
#include "tools/sounds/dsp/mixer.h"

#include <algorithm>
#include <cmath>

namespace snd {

// The mix grows with silence where the layer runs past its end. The layer must be a separate
// buffer, as resizing the mix would change it mid-way.
void mixInto(Samples& mix, const Samples& layer, double atSeconds, double gain) {
    const std::size_t start = toFrames(atSeconds);
    if (mix.size() < start + layer.size()) mix.resize(start + layer.size(), 0.0f);
    for (std::size_t i = 0; i < layer.size(); ++i) mix[start + i] += static_cast<float>(layer[i] * gain);
}

void scale(Samples& samples, double gain) {
    for (float& s : samples) s = static_cast<float>(s * gain);
}

float peakLevel(const Samples& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

double rmsDb(const Samples& samples) {
    double sum = 0;
    for (float s : samples) sum += static_cast<double>(s) * s;
    const double rms = samples.empty() ? 0.0 : std::sqrt(sum / samples.size());
    return rms > 0 ? 20 * std::log10(rms) : -200.0;
}

void normalisePeak(Samples& samples, double dbfs) {
    const float peak = peakLevel(samples);
    // Silence has no peak to divide by and is left alone. For -6 dB and a peak of 0.25 the gain is
    // about 0.501 / 0.25 = 2.
    if (peak > 0) scale(samples, std::pow(10.0, dbfs / 20) / peak);
}

void saturate(Samples& samples, double drive) {
    // Dividing by this keeps an input of 1 at 1. A drive of 0 would divide by zero.
    const double norm = std::tanh(drive);
    for (float& s : samples) s = static_cast<float>(std::tanh(drive * s) / norm);
}

void trimTail(Samples& samples, double thresholdDb, double fadeSeconds) {
    const float floor = peakLevel(samples) * static_cast<float>(std::pow(10.0, thresholdDb / 20));
    std::size_t end = samples.size();
    while (end > 0 && std::abs(samples[end - 1]) < floor) --end;
    // Keeps up to fadeSeconds of the quiet tail, so the fade falls on that and not on the sound
    // before it.
    samples.resize(std::min(samples.size(), end + toFrames(fadeSeconds)));
    fadeOut(samples, fadeSeconds);
}

void fadeIn(Samples& samples, double seconds) {
    const std::size_t n = std::min(samples.size(), toFrames(seconds));
    for (std::size_t i = 0; i < n; ++i) samples[i] *= static_cast<float>(i) / n;
}

void fadeOut(Samples& samples, double seconds) {
    const std::size_t n = std::min(samples.size(), toFrames(seconds));
    // The last sample has i = 0 and becomes exactly 0.
    for (std::size_t i = 0; i < n; ++i) samples[samples.size() - 1 - i] *= static_cast<float>(i) / n;
}

void foldLoop(Samples& samples, std::size_t loopFrames) {
    // The overhang wraps round as often as needed: with a loop of 100 frames, sample 250 is added
    // to sample 50.
    for (std::size_t i = loopFrames; i < samples.size(); ++i) samples[i % loopFrames] += samples[i];
    samples.resize(loopFrames);
}

// The buffer must be at least loopFrames long, or `extra` wraps round. The start fades over from
// the overhang, which is what followed the loop's last frame, so playback runs on smoothly across
// the join.
void crossfadeLoop(Samples& samples, std::size_t loopFrames) {
    const std::size_t extra = samples.size() - loopFrames;
    for (std::size_t i = 0; i < extra; ++i) {
        // Equal-power weights: the beds are noise, so the two halves are uncorrelated.
        const double x = (i + 0.5) / extra;
        samples[i] = static_cast<float>(samples[i] * std::sin(0.5 * kPi * x) +
                                        samples[loopFrames + i] * std::cos(0.5 * kPi * x));
    }
    samples.resize(loopFrames);
}

}  // namespace snd
