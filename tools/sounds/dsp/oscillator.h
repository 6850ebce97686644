#pragma once
// Pitched sources: band-limited waves, struck resonant bodies, plucked strings.
#include <vector>

#include "tools/sounds/dsp/rng.h"
#include "tools/sounds/dsp/signal.h"

namespace snd {

enum class Wave { Sine, Triangle, Saw, Square };

// Frequency follows `hz` over time; saw and square are band-limited so high notes do not alias.
Samples oscillator(Wave wave, double seconds, const Curve& hz, double phase = 0.0);

// One resonance of a struck object: frequency, level, and the time constant of its ring.
struct Mode {
    double hz;
    double gain;
    double decay;
};
// The sum of decaying sines, each from a random phase: bells, plates, casings, knocks.
Samples modes(const std::vector<Mode>& resonances, double seconds, Rng& rng);
// Inharmonic modes of a struck bar or plate from a base frequency and ratios, higher ones dying faster.
std::vector<Mode> plateModes(double baseHz, const std::vector<double>& ratios, double decay, Rng& rng);

// A damped delay-line string (the Karplus-Strong scheme); `brightness` 0..1 sets how long highs last.
Samples pluckedString(double hz, double seconds, double brightness, Rng& rng);

}  // namespace snd
