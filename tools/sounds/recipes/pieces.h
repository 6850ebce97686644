#pragma once
// Mid-level layers the recipes share: bursts, thumps, clicks, grains, bubbles, clacks.
#include <vector>

#include "tools/sounds/dsp/envelope.h"
#include "tools/sounds/dsp/filter.h"
#include "tools/sounds/dsp/noise.h"
#include "tools/sounds/dsp/oscillator.h"
#include "tools/sounds/dsp/rng.h"

namespace snd {

// White noise through one filter with an attack-decay envelope.
Samples noiseBurst(double seconds, double attack, double tau, FilterKind kind, double hz, double q, Rng& rng);
// A sine whose pitch drops from `fromHz` to `toHz`: the body of kicks, blasts, footfalls, heartbeats.
Samples thump(double fromHz, double toHz, double tau, double seconds);
// A few milliseconds of bright noise: the very front of a hit.
Samples tick(double seconds, double highpassHz, Rng& rng);
// Filtered noise under a hump, its band following `hz`: swings, arrows, cloth, water swirls.
Samples whoosh(double seconds, const Curve& hz, double q, Rng& rng);
// Sparse tiny impulses rung through a band: gravel crunch, crackle, debris, shatter.
Samples grains(double seconds, const Curve& perSecond, double hz, double q, Rng& rng);
// Rising sine chirps of small air pockets.
Samples bubbles(double seconds, int count, double lowHz, double highHz, Rng& rng);
// A struck object: its modes plus a tick, as one layer.
Samples strike(const std::vector<Mode>& resonances, double seconds, double tickLevel, Rng& rng);
// A small mechanical part snapping home (latches, slides, triggers): a tick and a bright short ring.
Samples clack(double hz, double ring, Rng& rng);

}  // namespace snd
