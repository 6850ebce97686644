/*
 * Runs samples through a second-order filter in place. tune turns the settings into five
 * coefficients, and process carries two state values from one sample to the next. `filter` keeps
 * one tuning for the whole buffer, while `sweep` retunes on the way without clearing that state.
 */
#include "tools/sounds/dsp/filter.h"

#include <algorithm>
#include <cmath>

namespace snd {

void Biquad::tune(FilterKind kind, double hz, double q, double gainDb) {
    // Clamping keeps w0 above 0 and below pi, so the sine, and with it alpha, can't drop to 0.
    const double w0 = 2 * kPi * std::clamp(hz, 10.0, 0.45 * kSampleRate) / kSampleRate;
    const double cosW = std::cos(w0);
    const double alpha = std::sin(w0) / (2 * q);
    double b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
    switch (kind) {
        case FilterKind::Lowpass:
            b0 = b2 = (1 - cosW) / 2;
            b1 = 1 - cosW;
            a0 = 1 + alpha, a1 = -2 * cosW, a2 = 1 - alpha;
            break;
        case FilterKind::Highpass:
            b0 = b2 = (1 + cosW) / 2;
            b1 = -(1 + cosW);
            a0 = 1 + alpha, a1 = -2 * cosW, a2 = 1 - alpha;
            break;
        case FilterKind::Bandpass:
            b0 = alpha, b1 = 0, b2 = -alpha;
            a0 = 1 + alpha, a1 = -2 * cosW, a2 = 1 - alpha;
            break;
        case FilterKind::Peak: {
            // Dividing by 40 gives the square root of the gain, because the centre is boosted by a
            // squared: for 6 dB, a is about 1.41 and the boost about 2.
            const double a = std::pow(10.0, gainDb / 40);
            b0 = 1 + alpha * a, b1 = -2 * cosW, b2 = 1 - alpha * a;
            a0 = 1 + alpha / a, a1 = -2 * cosW, a2 = 1 - alpha / a;
            break;
        }
    }
    // process() assumes a leading a0 of 1, hence the division.
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = a1 / a0, a2_ = a2 / a0;
}

void filter(Samples& samples, FilterKind kind, double hz, double q, double gainDb) {
    Biquad f(kind, hz, q, gainDb);
    for (float& s : samples) s = f.process(s);
}

void sweep(Samples& samples, FilterKind kind, const Curve& hz, double q) {
    // Retuning every 16 samples is inaudible and keeps long sweeps cheap.
    constexpr std::size_t kBlock = 16;
    Biquad f(kind, hz(0), q);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (i % kBlock == 0) f.tune(kind, hz(toSeconds(i)), q);
        samples[i] = f.process(samples[i]);
    }
}

}  // namespace snd
