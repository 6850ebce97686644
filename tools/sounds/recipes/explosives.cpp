// The grenade: bouncing on the ground, then going off; a mine's warning.
#include <cmath>

#include "tools/sounds/dsp/mixer.h"
#include "tools/sounds/dsp/reverb.h"
#include "tools/sounds/recipes/pieces.h"
#include "tools/sounds/recipes/recipes.h"

namespace snd {

Samples explosion(Rng& rng) {
    // A hard front, a broadband blast closing from bright to dark, a long sub rumble, crackle falling off.
    Samples boom = tick(0.01, 1500, rng);
    Samples blast = whiteNoise(1.5, rng);
    sweep(blast, FilterKind::Lowpass, glide(9000, 250, 0.25));
    applyEnvelope(blast, attackDecay(0.002, 0.25));
    mixInto(boom, blast, 0.0, 1.2);
    Samples rumble = brownNoise(3.5, rng);
    lowpass(rumble, 180);
    lowpass(rumble, 180);
    applyEnvelope(rumble, attackDecay(0.02, 0.9));
    fadeOut(rumble, 1.0);
    mixInto(boom, rumble, 0.0, 2.5);
    mixInto(boom, thump(110, 35, 0.35, 2.0), 0.0, 1.2);
    Samples crackle = grains(
        2.5, [](double t) { return 400 * std::exp(-t / 0.6); }, 2500, 0.8, rng);
    mixInto(boom, crackle, 0.03, 3.0);
    saturate(boom, 2.0);
    boom = reverb(boom, {0.9, 2.5, 2000, 0.3, 0.02});
    trimTail(boom, -54, 0.2);
    return boom;
}

Samples grenadeBounce(Rng& rng) {
    Samples s;
    for (int bounce = 0; bounce < 2; ++bounce) {
        const double level = bounce == 0 ? 1.0 : 0.5;
        Samples hit = strike(plateModes(rng.vary(650, 0.05), {1.0, 2.32, 3.7, 5.1}, 0.06, rng), 0.25, 0.8, rng);
        mixInto(hit, thump(180, 90, 0.03, 0.15), 0.0, 0.7);
        mixInto(s, hit, bounce * 0.22, level);
    }
    trimTail(s);
    return s;
}

Samples mineBeep(Rng& rng) {
    // A mine's arming click and two quick, piercing electronic pips: the moment to run.
    Samples s = tick(0.004, 2600, rng);
    for (int pip = 0; pip < 2; ++pip) {
        Samples tone = oscillator(Wave::Square, 0.07, constant(2900));
        lowpass(tone, 6000);
        applyEnvelope(tone, attackDecay(0.002, 0.05));
        mixInto(s, tone, 0.02 + pip * 0.09, 0.6);
    }
    trimTail(s);
    return s;
}

}  // namespace snd
