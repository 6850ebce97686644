#pragma once
// Gain curves and applying them.
#include <utility>
#include <vector>

#include "tools/sounds/dsp/signal.h"

namespace snd {

// e^(-t/tau).
Curve expDecay(double tau);
// A short linear rise, then e^(-t/tau): nearly every hit and pluck.
Curve attackDecay(double attack, double tau);
// Linear steps between (time, value) points, held flat past the ends.
Curve segments(std::vector<std::pair<double, double>> points);
// A raised-cosine hump from `start` lasting `length`: whooshes, swells.
Curve hump(double start, double length);
// An exponential glide from `from` to `to` with time constant `tau`: pitch drops.
Curve glide(double from, double to, double tau);

void applyEnvelope(Samples& samples, const Curve& gain);

}  // namespace snd
