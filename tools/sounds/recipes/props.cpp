// The world's props: leaves and fences brushed, a crate bursting, eating and drinking.
#include <cmath>

#include "tools/sounds/dsp/mixer.h"
#include "tools/sounds/recipes/pieces.h"
#include "tools/sounds/recipes/recipes.h"

namespace snd {

Samples foliageRustle(int take, Rng& rng) {
    // Leaves pushed aside: a bright swish under a crackle of twigs; takes differ in length and band.
    const double seconds = 0.45 + 0.12 * take;
    const double band = 3000 + 500 * take;
    Samples s = whoosh(seconds, segments({{0, band * 0.6}, {seconds * 0.4, band}, {seconds, band * 0.7}}), 0.7, rng);
    mixInto(s, grains(seconds, [seconds](double t) { return 220 * std::sin(3.14159 * t / seconds); }, 5200, 1.5, rng),
            0.0, 2.5);
    fadeOut(s, 0.05);
    trimTail(s);
    return s;
}

Samples fenceRattle(int take, Rng& rng) {
    // Slack wire and boards knocking on their posts: clacks that die away over a buzz of rattle.
    Samples s = grains(0.5, [](double t) { return 700 * std::exp(-t / 0.15); }, 2400 + 500 * take, 3, rng);
    scale(s, 3);
    for (int i = 0; i < 4 + take; ++i)
        mixInto(s, clack(rng.range(900.0, 1600.0), 0.03, rng), 0.02 + 0.09 * i, std::pow(0.75, i));
    trimTail(s);
    return s;
}

Samples woodBreak(Rng& rng) {
    // Boards giving way: a heavy knock, a split, then splinters and pieces landing.
    Samples s = thump(140, 60, 0.06, 0.4);
    mixInto(s, noiseBurst(0.2, 0.001, 0.04, FilterKind::Bandpass, 1300, 0.9, rng), 0.0, 1.0);
    mixInto(s, grains(0.6, [](double t) { return 900 * std::exp(-t / 0.2); }, 2000, 1.5, rng), 0.01, 3.0);
    for (int i = 0; i < 5; ++i)
        mixInto(s, strike(plateModes(rng.range(200.0, 420.0), {1.0, 1.93, 3.1}, 0.04, rng), 0.2, 0.3, rng),
                0.15 + 0.08 * i + rng.range(0.0, 0.04), 0.5 * std::pow(0.8, i));
    trimTail(s);
    return s;
}

Samples eat(Rng& rng) {
    // Three bites of something crisp, each a crunch of grains with a soft jaw thump.
    Samples s;
    for (int i = 0; i < 3; ++i) {
        Samples bite = grains(0.12, [](double t) { return 1500 * std::exp(-t / 0.04); }, 1800, 1.2, rng);
        scale(bite, 3);
        mixInto(bite, thump(110, 70, 0.02, 0.1), 0.0, 0.4);
        mixInto(s, bite, 0.22 * i, 1.0 - 0.15 * i);
    }
    trimTail(s);
    return s;
}

Samples drink(Rng& rng) {
    // Two gulps: a low throat thump with the water's bubbles rising after it.
    Samples s;
    for (int i = 0; i < 2; ++i) {
        Samples gulp = thump(180, 90, 0.04, 0.2);
        mixInto(gulp, bubbles(0.3, 10, 250, 700, rng), 0.02, 0.6);
        mixInto(s, gulp, 0.35 * i, 1.0);
    }
    trimTail(s);
    return s;
}

}  // namespace snd
