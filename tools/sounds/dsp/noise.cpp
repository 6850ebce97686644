/*
 * Fills a buffer front to back from the caller's generator, so a result depends on the draws taken
 * before the call. The coloured noises run the white draws through recursive state that starts at
 * zero.
 */
#include "tools/sounds/dsp/noise.h"

#include <algorithm>

namespace snd {

Samples whiteNoise(double seconds, Rng& rng) {
    Samples out(toFrames(seconds));
    for (float& s : out) s = static_cast<float>(rng.bipolar());
    return out;
}

Samples pinkNoise(double seconds, Rng& rng) {
    // Three leaky integrators at spread poles approximate a -3 dB/octave slope across the audible band.
    Samples out(toFrames(seconds));
    double b0 = 0, b1 = 0, b2 = 0;
    for (float& s : out) {
        const double white = rng.bipolar();
        b0 = 0.99765 * b0 + white * 0.0990460;
        b1 = 0.96300 * b1 + white * 0.2965164;
        b2 = 0.57000 * b2 + white * 1.0526913;
        s = static_cast<float>((b0 + b1 + b2 + white * 0.1848) * 0.25);
    }
    return out;
}

Samples brownNoise(double seconds, Rng& rng) {
    Samples out(toFrames(seconds));
    double level = 0;
    for (float& s : out) {
        // The 0.998 leak keeps the running sum from wandering off: level stays below 0.02 * 0.998
        // / 0.002 = 9.98.
        level = (level + 0.02 * rng.bipolar()) * 0.998;
        s = static_cast<float>(level * 3.5);
    }
    return out;
}

Samples dust(double seconds, const Curve& perSecond, Rng& rng) {
    Samples out(toFrames(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double chance = std::max(0.0, perSecond(toSeconds(i))) / kSampleRate;
        // The height is drawn only on a hit, so changing the density also shifts what later users
        // of `rng` receive.
        if (rng.uniform() < chance) out[i] = static_cast<float>(rng.bipolar());
    }
    return out;
}

}  // namespace snd
