// Gunfire, spent brass, the bow and melee.
#include <cmath>

#include "tools/sounds/dsp/mixer.h"
#include "tools/sounds/dsp/reverb.h"
#include "tools/sounds/recipes/pieces.h"
#include "tools/sounds/recipes/recipes.h"

namespace snd {

namespace {

struct GunRecipe {
    double crack;        // level of the muzzle-blast front (and supersonic crack)
    double crackHz;      // how bright that front is
    double blastTau;     // decay of the main noise burst
    double blastFromHz;  // its lowpass starts open...
    double blastToHz;    // ...and closes: energy fades from high to low
    double bodyTau;      // the slower, darker gas expansion under the burst
    double thumpHz;      // low punch
    double thumpTau;
    double thumpLevel;
    double action;  // level of the mechanism cycling (slide, bolt)
    Room room;
    std::vector<Echo> echoes;
    double distanceHz;  // 0 near; otherwise air and distance take the highs away
};

GunRecipe recipeFor(Gun gun) {
    switch (gun) {
        case Gun::Pistol:
            return {0.9, 3000, 0.012, 11000, 1800, 0.05, 150, 0.045, 0.8, 0.12, {0.35, 0.6, 4000, 0.25, 0.0}, {}, 0};
        case Gun::Smg:
            return {0.7, 3500, 0.009, 10000, 2200, 0.035, 170, 0.035, 0.6, 0.08, {0.35, 0.5, 4500, 0.22, 0.0}, {}, 0};
        case Gun::Rifle:
            return {1.3,
                    5000,
                    0.018,
                    14000,
                    1500,
                    0.09,
                    110,
                    0.06,
                    0.9,
                    0.06,
                    {0.6, 1.2, 3500, 0.35, 0.0},
                    {{0.18, 0.18, 2500}},
                    0};
        case Gun::Shotgun:
            return {
                0.8, 2200, 0.035, 8000, 700, 0.16, 75, 0.12, 1.4, 0.0, {0.6, 1.3, 3000, 0.35, 0.0}, {{0.2, 0.15, 2000}},
                0};
        case Gun::Sniper:
            return {1.8,
                    6000,
                    0.022,
                    16000,
                    1200,
                    0.12,
                    90,
                    0.08,
                    1.1,
                    0.0,
                    {0.9, 2.2, 3000, 0.35, 0.0},
                    {{0.35, 0.32, 2500}, {0.8, 0.2, 1500}, {1.4, 0.12, 1000}},
                    0};
        case Gun::Carbine:  // a short rifle: brighter, shorter, less room
            return {1.1, 5500, 0.014, 13000, 1700, 0.07, 125, 0.05, 0.8, 0.07, {0.5, 1.0, 3800, 0.3, 0.0},
                    {{0.16, 0.15, 2600}}, 0};
        case Gun::BattleRifle:  // heavy round: a deep punch under a hard crack
            return {1.5, 4500, 0.022, 13000, 1300, 0.11, 95, 0.07, 1.1, 0.05, {0.7, 1.4, 3200, 0.35, 0.0},
                    {{0.2, 0.2, 2300}}, 0};
        case Gun::MachineGun:  // short, dark and thumping, so a long burst does not tire the ear
            return {1.0, 3800, 0.015, 10000, 1200, 0.08, 85, 0.06, 1.2, 0.1, {0.6, 1.2, 3000, 0.32, 0.0},
                    {{0.18, 0.16, 2200}}, 0};
        case Gun::Revolver:  // a big handgun: a loud crack, a ringing frame, no slide
            return {1.4, 3600, 0.02, 12000, 1400, 0.08, 120, 0.06, 1.0, 0.0, {0.45, 0.9, 3800, 0.3, 0.0},
                    {{0.22, 0.14, 2400}}, 0};
        case Gun::MachinePistol:  // thin and snappy
            return {0.6, 4200, 0.007, 11000, 2600, 0.028, 190, 0.03, 0.45, 0.1, {0.3, 0.45, 5000, 0.2, 0.0}, {}, 0};
        case Gun::Marksman:  // between rifle and sniper: a long tail
            return {1.6, 5800, 0.02, 15000, 1300, 0.1, 100, 0.07, 1.0, 0.03, {0.8, 1.8, 3200, 0.35, 0.0},
                    {{0.3, 0.25, 2400}, {0.7, 0.15, 1500}}, 0};
        case Gun::DistantRifle:
            return {0.6,
                    3000,
                    0.018,
                    9000,
                    1200,
                    0.1,
                    100,
                    0.07,
                    0.7,
                    0.0,
                    {0.8, 1.5, 2500, 0.6, 0.0},
                    {{0.3, 0.25, 1500}, {0.7, 0.15, 1000}},
                    3500};
    }
    return {};
}

}  // namespace

Samples gunshot(Gun gun, Rng& rng) {
    const GunRecipe r = recipeFor(gun);
    Samples shot = tick(0.005, r.crackHz, rng);
    scale(shot, r.crack);

    Samples blast = whiteNoise(r.blastTau * 10, rng);
    sweep(blast, FilterKind::Lowpass, glide(r.blastFromHz, r.blastToHz, r.blastTau * 1.5));
    applyEnvelope(blast, attackDecay(0.0004, r.blastTau));
    mixInto(shot, blast);

    Samples body = noiseBurst(r.bodyTau * 8, 0.002, r.bodyTau, FilterKind::Lowpass, 1200, 0.7, rng);
    mixInto(shot, body, 0.0, 0.45);
    mixInto(shot, thump(r.thumpHz * 2.2, r.thumpHz, r.thumpTau, r.thumpTau * 8), 0.0, r.thumpLevel);
    if (r.action > 0) mixInto(shot, clack(2600, 0.012, rng), 0.045, r.action);

    saturate(shot, 1.6);
    if (r.distanceHz > 0) {
        lowpass(shot, r.distanceHz);
        lowpass(shot, r.distanceHz);
        highpass(shot, 90);
    }
    shot = reverb(echoes(shot, r.echoes), r.room);
    trimTail(shot, -54);
    return shot;
}

Samples bowRelease(Rng& rng) {
    Samples twang = pluckedString(rng.vary(120, 0.03), 0.5, 0.55, rng);
    applyEnvelope(twang, attackDecay(0.001, 0.09));
    mixInto(twang, thump(140, 70, 0.03, 0.15), 0.0, 0.6);
    Samples arrow = whoosh(0.3, glide(3000, 900, 0.15), 1.6, rng);
    mixInto(twang, arrow, 0.01, 2.5);
    mixInto(twang, tick(0.003, 3000, rng), 0.0, 0.4);
    // A string and a shaft in the air carry little above a few kilohertz.
    lowpass(twang, 6000);
    lowpass(twang, 6000);
    trimTail(twang);
    return twang;
}

Samples bowDraw(Rng& rng) {
    // Wood and string under rising tension: a creak whose grain rate and pitch climb, with the arrow sliding.
    const double seconds = 0.75;
    Samples creak = grains(seconds, segments({{0, 200}, {0.6, 900}, {0.75, 300}}), 700, 4, rng);
    Samples strain = oscillator(Wave::Saw, seconds, segments({{0, 70}, {0.7, 130}}));
    lowpass(strain, 600);
    Samples flutter = whiteNoise(seconds, rng);
    lowpass(flutter, 40);
    for (std::size_t i = 0; i < strain.size(); ++i) strain[i] *= 3 * std::abs(flutter[i]);
    mixInto(creak, strain, 0.0, 0.5);
    applyEnvelope(creak, segments({{0, 0}, {0.05, 0.5}, {0.6, 1}, {0.75, 0}}));
    mixInto(creak, whoosh(0.4, constant(3500), 2.0, rng), 0.05, 0.6);
    return creak;
}

Samples meleeSwing(Rng& rng) {
    // The band rises as the blade passes the ear and falls as it leaves.
    Samples s = whoosh(0.32, segments({{0, 350}, {0.16, 1500}, {0.32, 500}}), 1.3, rng);
    trimTail(s);
    return s;
}

Samples meleeHit(Rng& rng) {
    Samples hit = thump(170, 60, 0.05, 0.3);
    mixInto(hit, noiseBurst(0.25, 0.001, 0.03, FilterKind::Lowpass, 1300, 0.8, rng), 0.0, 0.9);
    mixInto(hit, noiseBurst(0.1, 0.0005, 0.01, FilterKind::Bandpass, 2500, 1.0, rng), 0.0, 0.5);
    trimTail(hit);
    return hit;
}

Samples shellCasing(Rng& rng) {
    // Thin brass rings high and long; each bounce is shorter and softer than the last.
    Samples s;
    double at = 0, gap = rng.range(0.09, 0.13), level = 1.0;
    for (int bounce = 0; bounce < 4; ++bounce) {
        const auto ring = plateModes(rng.vary(3600, 0.08), {1.0, 1.47, 2.09, 2.56}, 0.09, rng);
        mixInto(s, strike(ring, 0.3, 0.4, rng), at, level);
        at += gap;
        gap *= 0.6;
        level *= 0.55;
    }
    trimTail(s);
    return s;
}

}  // namespace snd
