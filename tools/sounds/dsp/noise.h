#pragma once
// Noise sources: the raw material of blasts, wind, friction and splashes.
#include "tools/sounds/dsp/rng.h"
#include "tools/sounds/dsp/signal.h"

namespace snd {

Samples whiteNoise(double seconds, Rng& rng);
// -3 dB per octave: wind, rumble beds.
Samples pinkNoise(double seconds, Rng& rng);
// -6 dB per octave: distant rumble, explosions' body.
Samples brownNoise(double seconds, Rng& rng);
// Sparse impulses of random height, `perSecond` of them on average at each moment: crackle, debris, grains.
Samples dust(double seconds, const Curve& perSecond, Rng& rng);

}  // namespace snd
