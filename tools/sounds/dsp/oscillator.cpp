/*
 * Renders pitched sounds in three ways: a phase accumulator shaped into a waveform, a bank of
 * decaying rotating vectors summed into one buffer, and a noise-filled delay line that feeds back
 * on itself. The struck-body path has two steps, as plateModes builds the list that modes then
 * renders. Both draw from the caller's generator, so their order affects the sound.
 */
#include "tools/sounds/dsp/oscillator.h"

#include <algorithm>
#include <cmath>

namespace snd {

namespace {

// Smooths the step of a saw or square over one sample so its harmonics stop at the Nyquist rate.
double polyBlep(double t, double dt) {
    // Runs from -1 back to 0 just after the wrap; the branch below climbs from 0 to 1 just before
    // it. Subtracted from a saw, both sides of the jump meet at 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

}  // namespace

Samples oscillator(Wave wave, double seconds, const Curve& hz, double phase) {
    Samples out(toFrames(seconds));
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Half a cycle per sample is the Nyquist limit, and it keeps polyBlep's two windows from
        // overlapping.
        const double dt = std::clamp(hz(toSeconds(i)) / kSampleRate, 0.0, 0.5);
        double v = 0;
        switch (wave) {
            case Wave::Sine:
                v = std::sin(2 * kPi * phase);
                break;
            case Wave::Triangle:
                v = 4 * std::abs(phase - 0.5) - 1;
                break;
            case Wave::Saw:
                v = 2 * phase - 1 - polyBlep(phase, dt);
                break;
            case Wave::Square:
                // The falling edge sits at phase 0.5, so the second correction shifts by half a
                // cycle and is subtracted.
                v = (phase < 0.5 ? 1.0 : -1.0) + polyBlep(phase, dt) - polyBlep(std::fmod(phase + 0.5, 1.0), dt);
                break;
        }
        out[i] = static_cast<float>(v);
        phase += dt;
        phase -= std::floor(phase);
    }
    return out;
}

Samples modes(const std::vector<Mode>& resonances, double seconds, Rng& rng) {
    Samples out(toFrames(seconds));
    for (const Mode& m : resonances) {
        // Skips modes from 19845 Hz up, before their phase is drawn, so a skipped mode uses no
        // random number.
        if (m.hz >= 0.45 * kSampleRate) continue;
        // A rotating phasor per mode: one multiply per sample instead of sin and exp.
        const double w = 2 * kPi * m.hz / kSampleRate;
        const double damp = std::exp(-1.0 / (m.decay * kSampleRate));
        const double start = 2 * kPi * rng.uniform();
        double re = std::cos(start) * m.gain, im = std::sin(start) * m.gain;
        const double c = std::cos(w) * damp, s = std::sin(w) * damp;
        for (float& o : out) {
            o += static_cast<float>(im);
            // `re` must keep its old value until `im` has been updated, or the rotation would
            // distort.
            const double nre = re * c - im * s;
            im = re * s + im * c;
            re = nre;
        }
    }
    return out;
}

std::vector<Mode> plateModes(double baseHz, const std::vector<double>& ratios, double decay, Rng& rng) {
    std::vector<Mode> out;
    for (std::size_t i = 0; i < ratios.size(); ++i) {
        const double ratio = ratios[i] * rng.vary(1.0, 0.015);
        // Levels start near 1, 0.63 and 0.45 before the 30 % variation; a mode at four times the
        // base rings half as long.
        out.push_back({baseHz * ratio, rng.vary(1.0 / (1.0 + 0.6 * i), 0.3), decay / std::sqrt(ratio)});
    }
    return out;
}

Samples pluckedString(double hz, double seconds, double brightness, Rng& rng) {
    // The period is a whole number of slots: 441 Hz gives 100, while 1000 Hz gives 44 instead of
    // 44.1. At least two are needed for the averaging with a neighbour.
    const std::size_t length = std::max<std::size_t>(2, static_cast<std::size_t>(kSampleRate / hz));
    std::vector<double> line(length);
    for (double& v : line) v = rng.bipolar();
    Samples out(toFrames(seconds));
    // Brightness 0 averages neighbours equally and dulls fastest; 1 turns averaging off, leaving
    // only the 0.996 loss per pass.
    const double keep = 0.5 + 0.5 * std::clamp(brightness, 0.0, 1.0);
    std::size_t at = 0;
    for (float& o : out) {
        const std::size_t nextAt = (at + 1) % length;
        const double v = line[at];
        line[at] = (keep * v + (1 - keep) * line[nextAt]) * 0.996;
        o = static_cast<float>(v);
        at = nextAt;
    }
    return out;
}

}  // namespace snd
