/*
 * Builds the short layers that recipes stack into finished sounds. Nearly all follow one path: a
 * noise or oscillator source, then a filter or pitch curve, then an envelope, returned as a new
 * buffer for the caller to mix. The struck sounds nest, with `clack` choosing modes for `strike`,
 * which adds a `tick`. Randomness comes from the caller's generator, so adding or reordering calls
 * changes what later layers draw.
 */
#include "tools/sounds/recipes/pieces.h"

#include <cmath>

#include "tools/sounds/dsp/mixer.h"

namespace snd {

Samples noiseBurst(double seconds, double attack, double tau, FilterKind kind, double hz, double q, Rng& rng) {
    Samples s = whiteNoise(seconds, rng);
    filter(s, kind, hz, q);
    applyEnvelope(s, attackDecay(attack, tau));
    return s;
}

Samples thump(double fromHz, double toHz, double tau, double seconds) {
    // The pitch glide is timed at 0.6 of the loudness decay, so the drop is heard before the sound
    // fades.
    Samples s = oscillator(Wave::Sine, seconds, glide(fromHz, toHz, tau * 0.6));
    applyEnvelope(s, attackDecay(0.002, tau));
    return s;
}

Samples tick(double seconds, double highpassHz, Rng& rng) {
    Samples s = whiteNoise(seconds, rng);
    highpass(s, highpassHz);
    applyEnvelope(s, attackDecay(0.0002, seconds / 4));
    return s;
}

Samples whoosh(double seconds, const Curve& hz, double q, Rng& rng) {
    Samples s = pinkNoise(seconds, rng);
    sweep(s, FilterKind::Bandpass, hz, q);
    applyEnvelope(s, hump(0.0, seconds));
    return s;
}

Samples grains(double seconds, const Curve& perSecond, double hz, double q, Rng& rng) {
    Samples s = dust(seconds, perSecond, rng);
    // Run twice on purpose: the second pass steepens both sides of the band.
    bandpass(s, hz, q);
    bandpass(s, hz, q);
    // Grains may still be ringing when the buffer ends, and a hard cut would click.
    fadeOut(s, seconds / 3);
    return s;
}

Samples bubbles(double seconds, int count, double lowHz, double highHz, Rng& rng) {
    Samples out(toFrames(seconds));
    for (int i = 0; i < count; ++i) {
        const double start = rng.range(0.0, seconds * 0.7);
        const double hz = rng.range(lowHz, highHz);
        const double life = rng.range(0.02, 0.06);
        // A bubble's pitch rises as it nears the surface.
        Samples b = oscillator(Wave::Sine, life, [hz, life](double t) { return hz * (1 + 1.5 * t / life); });
        applyEnvelope(b, attackDecay(0.003, life / 3));
        mixInto(out, b, start, rng.range(0.3, 1.0));
    }
    // Starts stop at 0.7 of the length and a bubble lasts at most 0.06 s, so from 0.2 s upwards
    // all of them fit. In a shorter buffer a late one could overrun, and this restores the
    // promised length.
    out.resize(toFrames(seconds));
    return out;
}

Samples strike(const std::vector<Mode>& resonances, double seconds, double tickLevel, Rng& rng) {
    Samples s = modes(resonances, seconds, rng);
    // The decay is as long as the whole buffer, so it hardly shapes the sound; the modes' own
    // decays do that.
    applyEnvelope(s, attackDecay(0.0005, seconds));
    mixInto(s, tick(0.004, 2000, rng), 0.0, tickLevel);
    return s;
}

Samples clack(double hz, double ring, Rng& rng) {
    return strike(plateModes(hz, {1.0, 1.62, 2.47, 3.31, 4.9}, ring, rng), ring * 4, 1.5, rng);
}

}  // namespace snd
