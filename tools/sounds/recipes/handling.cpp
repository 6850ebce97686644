// Working a weapon: the empty click, reloads, switching, raising and lowering the sights.
#include "tools/sounds/dsp/mixer.h"
#include "tools/sounds/recipes/pieces.h"
#include "tools/sounds/recipes/recipes.h"

namespace snd {

// Two clacks 14 ms apart, the second lower and at 0.8 gain, so the ear hears two small parts
// moving rather than one.
Samples dryFire(Rng& rng) {
    Samples s = clack(3400, 0.008, rng);
    mixInto(s, clack(1900, 0.012, rng), 0.014, 0.8);
    trimTail(s);
    return s;
}

Samples reload(Reload kind, Rng& rng) {
    // `at` is when the clack lands. A step without a clack uses it as the start of its slide
    // instead.
    struct Step {
        double at;
        double clackHz;  // 0: no clack
        double level;
        double slideSeconds;  // friction before the clack; 0: none
    };
    std::vector<Step> steps;
    // A kind without a case would leave the list empty, and nothing would be mixed.
    switch (kind) {
        case Reload::Pistol:  // release, magazine out, magazine in, slide back and home
            steps = {{0.05, 2600, 0.6, 0},
                     {0.1, 0, 0.4, 0.15},
                     {0.55, 1500, 1.0, 0.08},
                     {0.82, 0, 0.5, 0.1},
                     {0.95, 2200, 1.0, 0}};
            break;
        case Reload::Rifle:  // heavier parts, longer travel, a charging handle
            steps = {{0.05, 1800, 0.7, 0},
                     {0.1, 0, 0.5, 0.22},
                     {0.75, 1200, 1.0, 0.12},
                     {1.15, 2000, 0.5, 0.12},
                     {1.35, 1500, 1.0, 0}};
            break;
        case Reload::ShotgunShell:  // one shell pushed into the tube
            steps = {{0.02, 0, 0.5, 0.08}, {0.1, 1400, 0.8, 0}};
            break;
    }
    Samples out;
    for (const Step& step : steps) {
        if (step.slideSeconds > 0) {
            Samples slide = whoosh(step.slideSeconds, constant(3200), 1.5, rng);
            // With a clack, the slide is moved back so that it ends on it: the pistol's 0.08 s
            // slide for the clack at 0.55 starts at 0.47. Keep `at` no smaller than `slideSeconds`
            // in such steps, or the start goes negative.
            mixInto(out, slide, step.at - (step.clackHz > 0 ? step.slideSeconds : 0), step.level * 0.7);
        }
        if (step.clackHz > 0) {
            mixInto(out, clack(step.clackHz, 0.02, rng), step.at, step.level);
            // Weight under the clack, tied to its pitch: 1500 Hz gives a drop from 250 to 150 Hz.
            mixInto(out, thump(step.clackHz / 6, step.clackHz / 10, 0.02, 0.1), step.at, step.level * 0.5);
        }
    }
    trimTail(out);
    return out;
}

Samples weaponSwitch(Rng& rng) {
    Samples s = whoosh(0.25, glide(800, 2000, 0.1), 0.9, rng);
    // Scaled before the clacks go in, so only the whoosh gets quieter. The second clack, at 0.31,
    // starts after the 0.25 s whoosh has ended.
    scale(s, 0.6);
    mixInto(s, clack(2100, 0.015, rng), 0.24, 0.9);
    mixInto(s, clack(1500, 0.02, rng), 0.31, 0.7);
    trimTail(s);
    return s;
}

// Cloth and a light touch of metal: up rises and ends on a click, down falls and is softer.
Samples sightsMove(bool up, Rng& rng) {
    Samples s = whoosh(up ? 0.18 : 0.15, up ? glide(600, 1400, 0.12) : glide(1400, 600, 0.1), 1.2, rng);
    scale(s, up ? 0.5 : 0.4);
    mixInto(s, clack(up ? 2400 : 1700, 0.01, rng), up ? 0.15 : 0.1, up ? 0.5 : 0.3);
    trimTail(s);
    return s;
}

}  // namespace snd
