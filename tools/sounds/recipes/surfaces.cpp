// What each surface sounds like when struck: by a bullet (hard, bright), by a foot (soft), by a falling body.
#include <cmath>
#include <vector>

#include "tools/sounds/dsp/mixer.h"
#include "tools/sounds/recipes/pieces.h"
#include "tools/sounds/recipes/recipes.h"

namespace snd {

namespace {

// One row of settings for `hit`. A zero level or bubble count leaves that layer out, except for
// the contact noise, which is mixed in regardless. The tables below fill the fields by position,
// so a field added or moved here must be added or moved in every table.
struct SurfaceRecipe {
    double knockHz, knockTau, knockLevel;  // the low body of the hit
    FilterKind noiseKind;
    double noiseHz, noiseQ, noiseAttack, noiseTau, noiseLevel;  // the contact noise
    double ringHz, ringDecay, ringLevel;                        // resonance of the struck thing
    std::vector<double> ringRatios;
    double grainHz, grainRate, grainSeconds, grainLevel;  // crunch, crumble, splinters, shards
    int bubbleCount;
    double tickLevel;
};

// The tables are built on the first call and live until the program ends, so callers may keep the
// reference.
const SurfaceRecipe& recipeFor(Surface surface) {
    static const SurfaceRecipe kMetal{180, 0.02, 0.4, FilterKind::Bandpass,          3500, 0.8, 0.0005, 0.015, 1.2,
                                      520, 0.2,  0.6, {1.0, 2.76, 5.40, 8.93, 13.3}, 0,    0,   0,      0,     0,
                                      0.8};
    static const SurfaceRecipe kWood{120, 0.03,  0.9, FilterKind::Bandpass,  900,  1.2, 0.0008, 0.015, 0.7,
                                     260, 0.035, 0.8, {1.0, 1.93, 3.1, 4.4}, 1800, 300, 0.06,   0.3,   0,
                                     0.4};
    static const SurfaceRecipe kStone{
        140, 0.018, 0.6, FilterKind::Bandpass, 2600, 0.8, 0.0003, 0.008, 0.9, 0, 0, 0, {}, 2200, 900, 0.15,
        0.5, 0,     0.9};
    static const SurfaceRecipe kDirt{
        80, 0.04, 0.9, FilterKind::Lowpass, 700, 0.7, 0.002, 0.035, 0.9, 0, 0, 0, {}, 1100, 1800, 0.12, 0.8, 0, 0.1};
    static const SurfaceRecipe kGrass{
        90, 0.03, 0.4, FilterKind::Bandpass, 3200, 0.6, 0.006, 0.05, 0.8, 0, 0, 0, {}, 4200, 2500, 0.16, 0.6, 0, 0.0};
    static const SurfaceRecipe kWater{
        70, 0.04, 0.4, FilterKind::Bandpass, 1400, 0.6, 0.006, 0.07, 1.0, 0, 0, 0, {}, 2500, 600, 0.2, 0.3, 14, 0.0};
    static const SurfaceRecipe kFlesh{
        90, 0.04, 1.0, FilterKind::Lowpass, 1500, 0.8, 0.001, 0.02, 0.9, 0, 0, 0, {}, 900, 400, 0.08, 0.4, 0, 0.2};
    // The one surface without a knock: brittle glass is all highpassed noise, ring and a long fall
    // of shards.
    static const SurfaceRecipe kGlass{0,    0,    0,   FilterKind::Highpass,        3000, 0.7,  0.0003, 0.006, 0.6,
                                      2700, 0.08, 0.9, {1.0, 2.32, 3.87, 5.6, 7.1}, 5200, 2500, 0.45,   0.9,   0,
                                      1.0};
    switch (surface) {
        case Surface::Metal:
            return kMetal;
        case Surface::Wood:
            return kWood;
        case Surface::Stone:
            return kStone;
        case Surface::Dirt:
            return kDirt;
        case Surface::Grass:
            return kGrass;
        case Surface::Water:
            return kWater;
        case Surface::Flesh:
            return kFlesh;
        case Surface::Glass:
            return kGlass;
    }
    // Reached only by a value outside the enum, which then sounds like stone.
    return kStone;
}

// `force` 0..1: a light step to a bullet. Harder hits are brighter, ring higher and throw up more debris.
Samples hit(const SurfaceRecipe& r, double force, Rng& rng) {
    Samples s;
    if (r.knockLevel > 0) {
        const double hz = rng.vary(r.knockHz, 0.08);
        // The sine starts at 1.6 times the knock pitch and settles on it. Force moves the level
        // only from 0.6 to 1.0, so light steps keep their body.
        mixInto(s, thump(hz * 1.6, hz, r.knockTau, r.knockTau * 7), 0.0, r.knockLevel * (0.6 + 0.4 * force));
    }
    // Force moves the band, not the level: before the random variation, metal's 3500 Hz becomes
    // 4200 at force 1 and 2520 at force 0.2.
    const double noiseHz = rng.vary(r.noiseHz, 0.1) * (0.6 + 0.6 * force);
    mixInto(s, noiseBurst(r.noiseTau * 8, r.noiseAttack, r.noiseTau, r.noiseKind, noiseHz, r.noiseQ, rng), 0.0,
            r.noiseLevel);
    // Surfaces without a ring have zero pitch and no ratios, so this check also keeps those out of
    // `plateModes`.
    if (r.ringLevel > 0) {
        const auto ring = plateModes(rng.vary(r.ringHz, 0.06) * (0.7 + 0.6 * force), r.ringRatios,
                                     r.ringDecay * (0.6 + 0.4 * force), rng);
        // The strike's own tick is silenced because `hit` adds one below, scaled by force. The
        // buffer holds at least five decays, since force never stretches the decay beyond
        // `ringDecay` for values up to 1.
        mixInto(s, strike(ring, r.ringDecay * 5, 0.0, rng), 0.0, r.ringLevel * (0.3 + 0.7 * force));
    }
    if (r.grainLevel > 0) {
        // Debris thins out as it falls: stone at force 1 starts at 900 * 1.5 = 1350 grains a
        // second and fades with a constant of 0.15 / 3 = 0.05 s, leaving about 5% of that rate at
        // the end.
        const double rate = r.grainRate * (0.5 + force), fall = r.grainSeconds / 3;
        Samples debris = grains(
            r.grainSeconds, [rate, fall](double t) { return rate * std::exp(-t / fall); }, r.grainHz, 1.2, rng);
        // Debris starts 2 ms late, so the contact is heard first.
        mixInto(s, debris, 0.002, r.grainLevel * 6);
    }
    if (r.bubbleCount > 0) mixInto(s, bubbles(0.25, r.bubbleCount, 400, 1400, rng), 0.01, 0.5);
    // Squaring makes the tick vanish quickly in soft hits: force 0.2 leaves 4% of it, while a
    // bullet gets it in full.
    if (r.tickLevel > 0) mixInto(s, tick(0.003, 2500, rng), 0.0, r.tickLevel * force * force);
    return s;
}

}  // namespace

Samples impact(Surface surface, Rng& rng) {
    Samples s = hit(recipeFor(surface), 1.0, rng);
    trimTail(s);
    return s;
}

Samples footstep(Surface surface, Rng& rng) {
    // Heel, then the ball of the foot rolling down a moment later.
    const SurfaceRecipe& r = recipeFor(surface);
    // The heel's force range lies wholly above that of the ball below, so the second contact is
    // the softer and duller one.
    Samples s = hit(r, rng.range(0.4, 0.55), rng);
    mixInto(s, hit(r, rng.range(0.2, 0.35), rng), rng.range(0.04, 0.07), rng.range(0.4, 0.6));
    // Steps follow each other quickly: a long ring would only smear the next one.
    trimTail(s, -45, 0.03);
    return s;
}

Samples landing(Surface surface, Rng& rng) {
    // Two hits 50 ms apart, the first twice as forceful, with a deep thump for the weight of the
    // body. Unlike in `footstep`, force and timing are fixed; variation comes from the draws
    // inside `hit`.
    Samples s = hit(recipeFor(surface), 0.8, rng);
    mixInto(s, thump(110, 50, 0.07, 0.4), 0.0, 0.5);
    mixInto(s, hit(recipeFor(surface), 0.4, rng), 0.05, 0.6);
    trimTail(s);
    return s;
}

Samples ladderStep(Rng& rng) {
    // A hollow rung: low tube modes under the boot, a lighter hand on the rail after.
    const auto rung = plateModes(rng.vary(330, 0.05), {1.0, 2.7, 5.2, 8.1}, 0.12, rng);
    Samples s = strike(rung, 0.5, 0.3, rng);
    mixInto(s, thump(150, 80, 0.03, 0.2), 0.0, 0.8);
    // At force 0.2 the metal recipe gives mostly a quiet knock and ring. It comes 120 ms later,
    // while the rung is still sounding.
    mixInto(s, hit(recipeFor(Surface::Metal), 0.2, rng), 0.12, 0.35);
    trimTail(s);
    return s;
}

Samples swimStroke(Rng& rng) {
    Samples s = whoosh(0.6, segments({{0, 500}, {0.25, 1400}, {0.6, 450}}), 0.8, rng);
    // These 22 bubbles are the stroke's own; the water hit below brings 14 more. Their buffer ends
    // at 0.65 s, just after the whoosh.
    mixInto(s, bubbles(0.6, 22, 300, 900, rng), 0.05, 0.35);
    mixInto(s, hit(recipeFor(Surface::Water), 0.3, rng), 0.0, 0.5);
    trimTail(s);
    return s;
}

}  // namespace snd
