// Menu feedback, pickups and the end-of-mission stings.
#include <array>
#include <cmath>

#include "tools/sounds/dsp/mixer.h"
#include "tools/sounds/dsp/reverb.h"
#include "tools/sounds/recipes/pieces.h"
#include "tools/sounds/recipes/recipes.h"

namespace snd {

namespace {

double noteHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// A small bright bell: near-harmonic modes, the upper ones fading first.
Samples chime(int midi, double ring, Rng& rng) {
    const double hz = noteHz(midi);
    return strike(
        {{hz, 1.0, ring}, {hz * 2.0, 0.5, ring * 0.6}, {hz * 3.01, 0.25, ring * 0.4}, {hz * 4.2, 0.12, ring * 0.25}},
        ring * 5, 0.1, rng);
}

// A brass-like note: a saw whose lowpass opens with the attack, with a slow vibrato.
Samples horn(int midi, double seconds) {
    const double hz = noteHz(midi);
    Samples s =
        oscillator(Wave::Saw, seconds, [hz](double t) { return hz * (1 + 0.006 * std::sin(2 * kPi * 5.5 * t)); });
    sweep(s, FilterKind::Lowpass, segments({{0, 400}, {0.06, 3500}, {seconds, 1500}}), 0.9);
    applyEnvelope(s, segments({{0, 0}, {0.03, 1}, {0.1, 0.8}, {seconds - 0.08, 0.7}, {seconds, 0}}));
    return s;
}

struct Note {
    double at;
    int midi;
    double seconds;
};

Samples fanfare(const std::vector<Note>& notes) {
    Samples s;
    for (const Note& n : notes) mixInto(s, horn(n.midi, n.seconds), n.at, 0.5);
    s = reverb(s, {0.6, 1.2, 4000, 0.3, 0.0});
    trimTail(s, -55, 0.05);
    return s;
}

}  // namespace

Samples uiClick(Rng& rng) {
    Samples s = tick(0.004, 3000, rng);
    Samples blip = oscillator(Wave::Sine, 0.03, glide(1800, 1200, 0.01));
    applyEnvelope(blip, attackDecay(0.001, 0.008));
    mixInto(s, blip, 0.0, 0.8);
    trimTail(s);
    return s;
}

Samples uiBuy(Rng& rng) {
    // Coins into the till: a quick rising pair of chimes over a short shimmer of small coins.
    Samples s = chime(88, 0.12, rng);
    mixInto(s, chime(95, 0.25, rng), 0.08, 0.9);
    mixInto(s,
            grains(
                0.3, [](double t) { return 120 * std::exp(-t / 0.1); }, 6000, 3, rng),
            0.02, 2.0);
    trimTail(s);
    return s;
}

Samples uiError(Rng&) {
    // Two low, short, buzzy steps down: unmistakably "no".
    Samples s;
    for (int i = 0; i < 2; ++i) {
        Samples buzz = oscillator(Wave::Square, 0.12, constant(i == 0 ? 220 : 165));
        lowpass(buzz, 1800);
        applyEnvelope(buzz, segments({{0, 0}, {0.005, 1}, {0.1, 0.8}, {0.12, 0}}));
        mixInto(s, buzz, i * 0.14);
    }
    trimTail(s);
    return s;
}

Samples pickup(Pickup kind, Rng& rng) {
    Samples s;
    switch (kind) {
        case Pickup::Ammo:  // a box of rounds: a rattle of small metal and a clack
            s = grains(
                0.18, [](double t) { return 500 * std::exp(-t / 0.06); }, 3500, 2, rng);
            scale(s, 4);
            mixInto(s, clack(1700, 0.02, rng), 0.0, 1.0);
            mixInto(s, clack(2300, 0.015, rng), 0.07, 0.7);
            break;
        case Pickup::Health:  // a soft rising major arpeggio
            for (int i = 0; i < 3; ++i) mixInto(s, chime(72 + std::array{0, 4, 7}[i], 0.2, rng), i * 0.07, 0.8);
            s = reverb(s, {0.4, 0.6, 5000, 0.3, 0.0});
            break;
        case Pickup::Coin:  // the classic two-step ping
            s = chime(83, 0.05, rng);
            mixInto(s, chime(88, 0.15, rng), 0.07, 1.0);
            break;
        case Pickup::Weapon:  // handling a gun: cloth, then the action worked twice
            s = whoosh(0.2, glide(900, 2500, 0.08), 1.0, rng);
            scale(s, 0.5);
            mixInto(s, clack(1600, 0.025, rng), 0.15, 1.0);
            mixInto(s, thump(250, 140, 0.03, 0.15), 0.15, 0.6);
            mixInto(s, clack(2400, 0.02, rng), 0.3, 0.9);
            break;
    }
    trimTail(s);
    return s;
}

Samples missionComplete(Rng&) {
    // Up the major triad to the octave, then held.
    return fanfare(
        {{0.0, 60, 0.16}, {0.15, 64, 0.16}, {0.3, 67, 0.16}, {0.45, 72, 1.2}, {0.45, 64, 1.2}, {0.45, 67, 1.2}});
}

Samples missionFailed(Rng&) {
    // Slow steps down in minor, ending low and dark.
    return fanfare({{0.0, 67, 0.4}, {0.4, 63, 0.4}, {0.8, 60, 0.45}, {1.25, 55, 1.3}, {1.25, 48, 1.3}});
}

}  // namespace snd
