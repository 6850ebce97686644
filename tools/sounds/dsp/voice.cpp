/*
 * Synthesises a voice frame by frame: a pulse train and breath noise are summed into one source,
 * which feeds four bandpass filters in parallel and then two lowpasses in series. Pitch, loudness
 * and breath are read from their curves at each frame, while the vowel is updated at intervals.
 * Phase, the previous flow value and the filters carry over between frames, so the loop must run
 * in time order.
 */
#include "tools/sounds/dsp/voice.h"

#include <cmath>

#include "tools/sounds/dsp/filter.h"

namespace snd {

namespace {

// Holds the first vowel before the path begins and the last after it ends. The path must be
// non-empty and sorted by time. With points at 0.25 and 0.4, t = 0.3 gives x = 0.33. Repeated
// times cannot divide by zero, since t is already past t0 and not past t1.
Vowel vowelAt(const std::vector<std::pair<double, Vowel>>& path, double t) {
    if (t <= path.front().first) return path.front().second;
    for (std::size_t i = 1; i < path.size(); ++i) {
        if (t > path[i].first) continue;
        const auto& [t0, a] = path[i - 1];
        const auto& [t1, b] = path[i];
        const double x = (t - t0) / (t1 - t0);
        Vowel v;
        for (std::size_t k = 0; k < 4; ++k) {
            v.hz[k] = a.hz[k] + (b.hz[k] - a.hz[k]) * x;
            v.bandwidth[k] = a.bandwidth[k] + (b.bandwidth[k] - a.bandwidth[k]) * x;
        }
        return v;
    }
    return path.back().second;
}

// Glottal flow over one period (a Rosenberg pulse): slow opening, quicker closing, then shut.
double glottalFlow(double phase) {
    // As fractions of the period, these leave the last 0.44 shut. Phase 0.48 is halfway through
    // closing and gives cos(pi / 4), about 0.71.
    constexpr double kOpening = 0.4, kClosing = 0.16;
    if (phase < kOpening) return 0.5 * (1 - std::cos(kPi * phase / kOpening));
    if (phase < kOpening + kClosing) return std::cos(0.5 * kPi * (phase - kOpening) / kClosing);
    return 0;
}

}  // namespace

// All three curves must be set, as calling an empty std::function throws.
Samples formantVoice(const Utterance& utterance, Rng& rng) {
    constexpr std::array<double, 4> kFormantGain = {1.0, 0.6, 0.3, 0.15};
    constexpr std::size_t kRetune = 32;
    Samples out(toFrames(utterance.seconds));
    // These starting values are never heard: frame 0 retunes all four before the first sample is
    // processed.
    std::array<Biquad, 4> formants{Biquad(FilterKind::Bandpass, 500, 5), Biquad(FilterKind::Bandpass, 1500, 5),
                                   Biquad(FilterKind::Bandpass, 2500, 5), Biquad(FilterKind::Bandpass, 3500, 5)};
    Biquad breathColour(FilterKind::Highpass, 400, 0.7);
    // The formant filters' skirts alone leave a hiss up to the top of the band; a voice has little above 5 kHz.
    std::array<Biquad, 2> airLoss{Biquad(FilterKind::Lowpass, 4500, 0.7), Biquad(FilterKind::Lowpass, 4500, 0.7)};
    double phase = 0, periodScale = 1, periodGain = 1, lastFlow = 0;
    bool oddPeriod = false;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = toSeconds(i);
        if (i % kRetune == 0) {
            const Vowel v = vowelAt(utterance.path, t);
            // Q is centre over bandwidth: 730 Hz with 90 Hz gives about 8.1.
            for (std::size_t k = 0; k < 4; ++k)
                formants[k].tune(FilterKind::Bandpass, v.hz[k], v.hz[k] / v.bandwidth[k]);
        }
        phase += utterance.pitchHz(t) * periodScale / kSampleRate;
        // Pitch and level variation change only here, where the flow is near zero, so the new gain
        // makes no click.
        if (phase >= 1) {
            phase -= 1;
            periodScale = 1 + utterance.jitter * rng.bipolar();
            oddPeriod = !oddPeriod;
            // With roughness 0.35, every other period drops to 0.65 before the 10 % variation.
            periodGain = (oddPeriod ? 1 - utterance.roughness : 1.0) * (1 + 0.1 * rng.bipolar());
        }
        // The flow's derivative is what the lips radiate: strong harmonics with a natural downward tilt.
        const double flow = glottalFlow(phase) * periodGain;
        // Per-frame changes are small, hence the 12: at 100 Hz the steepest closing step is about
        // 0.022, giving 0.27.
        const double voiced = (flow - lastFlow) * 12 * utterance.loudness(t);
        lastFlow = flow;
        // Breath swells as the glottis opens, from a factor of 0.4 when shut to 1.4 at full flow.
        const double noise =
            breathColour.process(static_cast<float>(rng.bipolar())) * utterance.breath(t) * (0.4 + glottalFlow(phase));
        const float source = static_cast<float>(voiced + noise);
        double sum = 0;
        for (std::size_t k = 0; k < 4; ++k) sum += formants[k].process(source) * kFormantGain[k];
        out[i] = airLoss[1].process(airLoss[0].process(static_cast<float>(sum)));
    }
    return out;
}

}  // namespace snd
