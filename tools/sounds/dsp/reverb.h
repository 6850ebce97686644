#pragma once
// Room tails and distant echoes.
#include <vector>

#include "tools/sounds/dsp/signal.h"

namespace snd {

struct Room {
    double size = 0.5;          // 0..1: scales the delay lengths, small booth to hall
    double decaySeconds = 1.0;  // time for the tail to fall by 60 dB
    double dampingHz = 5000;    // highs die faster above this
    double wet = 0.3;
    double predelay = 0.0;
};

// The dry sound with the room's tail added; the result runs on until the tail has died away.
Samples reverb(const Samples& dry, const Room& room);

struct Echo {
    double delay;
    double gain;
    double lowpassHz;  // far reflections come back duller
};
// Discrete reflections off distant hills and walls.
Samples echoes(const Samples& dry, const std::vector<Echo>& taps);

}  // namespace snd
