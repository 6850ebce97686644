// The menu music, the outdoor bed and the sound under water: all wrap without a seam.
#include <array>
#include <cmath>

#include "tools/sounds/dsp/mixer.h"
#include "tools/sounds/dsp/reverb.h"
#include "tools/sounds/recipes/pieces.h"
#include "tools/sounds/recipes/recipes.h"

namespace snd {

namespace {

constexpr double kBeat = 0.5;  // 120 beats a minute
constexpr double kBar = 4 * kBeat;
constexpr int kBars = 12;

double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

struct Chord {
    int root;                  // bass note
    std::array<int, 3> tones;  // close voicing around middle C
};
// A minor, F, C, G: one chord a bar.
constexpr std::array<Chord, 4> kProgression = {Chord{45, {57, 60, 64}}, Chord{41, {53, 57, 60}},
                                               Chord{48, {55, 60, 64}}, Chord{43, {55, 59, 62}}};

struct StereoMix {
    Samples left, right;
    void add(const Samples& s, double at, double gain, double pan) {  // pan -1 left .. 1 right
        mixInto(left, s, at, gain * std::sqrt(0.5 * (1 - pan)));
        mixInto(right, s, at, gain * std::sqrt(0.5 * (1 + pan)));
    }
};

Samples kick(Rng& rng) {
    Samples s = thump(160, 48, 0.12, 0.45);
    mixInto(s, tick(0.003, 1500, rng), 0.0, 0.3);
    return s;
}

Samples snare(Rng& rng) {
    Samples s = noiseBurst(0.3, 0.001, 0.06, FilterKind::Bandpass, 2000, 0.6, rng);
    mixInto(s, thump(240, 185, 0.04, 0.2), 0.0, 0.6);
    return s;
}

Samples hat(Rng& rng, double tau) { return noiseBurst(tau * 8, 0.0005, tau, FilterKind::Highpass, 7500, 0.7, rng); }

Samples padNote(int midi, double seconds, double detune) {
    Samples s;
    for (double cents : {-detune, 0.0, detune}) {
        const double hz = noteHz(midi) * std::pow(2.0, cents / 1200);
        mixInto(s, oscillator(Wave::Saw, seconds + 0.5, constant(hz)), 0.0, 0.33);
    }
    lowpass(s, 1400);
    applyEnvelope(s, segments({{0, 0}, {0.25, 1}, {seconds, 0.8}, {seconds + 0.5, 0}}));
    return s;
}

Samples bassNote(int midi, double seconds) {
    Samples s = oscillator(Wave::Saw, seconds, constant(noteHz(midi)));
    sweep(s, FilterKind::Lowpass, glide(1400, 300, 0.06), 1.2);
    applyEnvelope(s, segments({{0, 0}, {0.005, 1}, {seconds * 0.7, 0.6}, {seconds, 0}}));
    return s;
}

Samples pluck(int midi) {
    Samples s = oscillator(Wave::Square, 0.35, constant(noteHz(midi)));
    sweep(s, FilterKind::Lowpass, glide(4000, 600, 0.05));
    applyEnvelope(s, attackDecay(0.002, 0.08));
    return s;
}

}  // namespace

Sound menuMusic(Rng& rng) {
    StereoMix mix;
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = kProgression[bar % kProgression.size()];
        const double barStart = bar * kBar;
        for (std::size_t i = 0; i < chord.tones.size(); ++i) {
            mix.add(padNote(chord.tones[i], kBar, 9), barStart, 0.16, -0.6 + 0.6 * i);
            mix.add(padNote(chord.tones[i] + 12, kBar, 6), barStart, 0.05, 0.6 - 0.6 * i);
        }
        for (int eighth = 0; eighth < 8; ++eighth) {
            const int note = chord.root + (eighth % 4 == 3 ? 12 : 0);
            mix.add(bassNote(note, kBeat / 2), barStart + eighth * kBeat / 2, 0.35, 0.0);
            if (bar >= 1) mix.add(hat(rng, eighth % 2 ? 0.012 : 0.02), barStart + eighth * kBeat / 2, 0.25, 0.35);
        }
        for (int beat = 0; beat < 4; ++beat) {
            const double at = barStart + beat * kBeat;
            if (beat % 2 == 0 || (beat == 3 && bar % 4 == 3)) mix.add(kick(rng), at, 0.9, 0.0);
            if (beat % 2 == 1 && bar >= 2) mix.add(snare(rng), at, 0.45, -0.1);
        }
        if (bar >= 4) {
            // Up and down the chord in sixteenths, an octave above the pad.
            constexpr std::array<int, 8> kShape = {0, 1, 2, 3, 2, 1, 0, 1};
            for (int step = 0; step < 16; ++step) {
                const int k = kShape[step % kShape.size()];
                const int midi = k == 3 ? chord.tones[0] + 24 : chord.tones[k] + 12;
                mix.add(pluck(midi), barStart + step * kBeat / 4, 0.14, step % 2 ? 0.4 : -0.4);
            }
        }
    }
    // Tails past the end carry on at the start, and the room runs over two passes so it is already full at frame 0.
    const std::size_t loop = toFrames(kBars * kBar);
    Sound out;
    for (Samples* channel : {&mix.left, &mix.right}) {
        foldLoop(*channel, loop);
        Samples twice = *channel;
        twice.insert(twice.end(), channel->begin(), channel->end());
        twice = reverb(twice, {0.7, 1.6, 4500, 0.25, 0.01});
        channel->assign(twice.begin() + loop, twice.begin() + 2 * loop);
    }
    out.left = std::move(mix.left);
    out.right = std::move(mix.right);
    return out;
}

Samples gameplayAmbience(Rng& rng) {
    // Wind whose band and level follow slow waves that repeat exactly once per loop, so the bed can be cross-faded
    // onto its own start; birds are placed afterwards and wrap.
    constexpr double kLoop = 20.0, kOverlap = 2.0;
    const auto wave = [](double t, double cycles, double phase) {
        return std::sin(2 * kPi * (cycles * t / kLoop + phase));
    };
    Samples wind = pinkNoise(kLoop + kOverlap, rng);
    sweep(
        wind, FilterKind::Bandpass,
        [&](double t) { return 420 + 220 * wave(t, 1, 0) + 110 * wave(t, 3, 0.3) + 50 * wave(t, 7, 0.6); }, 0.8);
    const Curve gusts = [&](double t) { return 0.65 + 0.22 * wave(t, 2, 0.1) + 0.1 * wave(t, 5, 0.7); };
    applyEnvelope(wind, gusts);
    // A narrow band riding higher in the gusts: the whistle round corners and branches.
    Samples whistle = pinkNoise(kLoop + kOverlap, rng);
    sweep(
        whistle, FilterKind::Bandpass, [&](double t) { return 900 + 250 * wave(t, 2, 0.1) + 80 * wave(t, 9, 0.2); }, 6);
    applyEnvelope(whistle, [&](double t) { return std::pow(gusts(t), 4); });
    mixInto(wind, whistle, 0.0, 0.6);
    Samples rumble = brownNoise(kLoop + kOverlap, rng);
    lowpass(rumble, 160);
    mixInto(wind, rumble, 0.0, 0.15);
    Samples leaves = whiteNoise(kLoop + kOverlap, rng);
    highpass(leaves, 3500);
    applyEnvelope(leaves, [&](double t) { return 0.05 * std::pow(gusts(t), 3); });
    mixInto(wind, leaves);
    const std::size_t loop = toFrames(kLoop);
    crossfadeLoop(wind, loop);

    for (double at : {1.3, 6.8, 7.3, 13.9, 18.6}) {
        const int chirps = static_cast<int>(rng.range(2, 5));
        const double base = rng.range(2800, 4200);
        for (int c = 0; c < chirps; ++c) {
            Samples chirp = oscillator(Wave::Sine, 0.07, [base](double t) { return base * (1.3 - 4 * t); });
            applyEnvelope(chirp, hump(0.0, 0.07));
            mixInto(wind, chirp, at + c * 0.11, 0.05);
        }
    }
    foldLoop(wind, loop);
    return wind;
}

Samples underwaterAmbience(Rng& rng) {
    // Muffled water: a dark bed swelling slowly, a low band sloshing round 260 Hz, and bubble trains rising now
    // and then. The bed's modulations repeat exactly once per loop and its overlap is cross-faded onto its start;
    // the bubbles are placed afterwards and wrap.
    constexpr double kLoop = 12.0, kOverlap = 2.0;
    const auto wave = [](double t, double cycles, double phase) {
        return std::sin(2 * kPi * (cycles * t / kLoop + phase));
    };
    Samples bed = brownNoise(kLoop + kOverlap, rng);
    lowpass(bed, 320);
    applyEnvelope(bed, [&](double t) { return 0.75 + 0.15 * wave(t, 1, 0.2) + 0.08 * wave(t, 3, 0.55); });
    Samples slosh = pinkNoise(kLoop + kOverlap, rng);
    sweep(
        slosh, FilterKind::Bandpass, [&](double t) { return 260 + 90 * wave(t, 2, 0) + 40 * wave(t, 5, 0.4); }, 1.5);
    applyEnvelope(slosh, [&](double t) { return 0.35 + 0.2 * wave(t, 2, 0.3); });
    mixInto(bed, slosh, 0.0, 0.5);
    const std::size_t loop = toFrames(kLoop);
    crossfadeLoop(bed, loop);

    for (double at : {0.8, 3.9, 6.1, 9.4, 11.3}) {
        Samples train = bubbles(0.7, static_cast<int>(rng.range(5, 10)), 250, 700, rng);
        lowpass(train, 1200);
        mixInto(bed, train, at, 0.25);
    }
    foldLoop(bed, loop);
    return bed;
}

}  // namespace snd
