// The soldier's and the player's voice, and the low-health heartbeat.
#include "tools/sounds/dsp/mixer.h"
#include "tools/sounds/dsp/reverb.h"
#include "tools/sounds/dsp/voice.h"
#include "tools/sounds/recipes/pieces.h"
#include "tools/sounds/recipes/recipes.h"

namespace snd {

namespace {

struct Cry {
    double seconds;
    double fromHz, toHz;  // pitch falls as the breath runs out
    double roughness;
    std::vector<std::pair<double, Vowel>> path;
    double breathTail;  // how much exhale follows the voiced part
};

Samples cry(const Cry& c, Rng& rng) {
    const double voicedEnd = c.seconds * 0.8;
    Utterance utterance;
    utterance.seconds = c.seconds;
    utterance.pitchHz = glide(c.fromHz, c.toHz, c.seconds * 0.4);
    utterance.loudness = segments({{0, 0}, {0.025, 1}, {voicedEnd * 0.6, 0.8}, {voicedEnd, 0}});
    utterance.breath =
        segments({{0, 0.6}, {0.04, 0.15}, {voicedEnd * 0.7, 0.2}, {voicedEnd, c.breathTail}, {c.seconds, 0}});
    utterance.path = c.path;
    utterance.jitter = 0.03;
    utterance.roughness = c.roughness;
    Samples s = formantVoice(utterance, rng);
    highpass(s, 80);
    trimTail(s, -50, 0.03);
    return s;
}

}  // namespace

Samples pain(int take, Rng& rng) {
    using namespace vowel;
    static const std::vector<Cry> kTakes = {
        {0.32, 135, 95, 0.35, {{0, kUh}, {0.3, kUh}}, 0.3},                // "uh!"
        {0.42, 160, 110, 0.25, {{0, kAh}, {0.25, kAh}, {0.4, kUh}}, 0.4},  // "ah!"
        {0.36, 125, 90, 0.45, {{0, kOh}, {0.2, kOo}, {0.35, kHum}}, 0.2},  // "oof"
    };
    return cry(kTakes[take % kTakes.size()], rng);
}

Samples death(int take, Rng& rng) {
    using namespace vowel;
    static const std::vector<Cry> kTakes = {
        {0.95, 170, 70, 0.4, {{0, kAh}, {0.5, kAh}, {0.9, kOh}}, 0.5},   // a long falling "aargh"
        {1.1, 130, 60, 0.55, {{0, kUh}, {0.4, kUh}, {1.0, kHum}}, 0.7},  // a groan dying into breath
    };
    return cry(kTakes[take % kTakes.size()], rng);
}

Samples enemyAlert(Rng& rng) {
    // "Hey!": breath through the vowel's shape, then a shouted "eh" closing towards "ee", pitch up then down.
    Utterance utterance;
    utterance.seconds = 0.5;
    utterance.pitchHz = segments({{0, 170}, {0.12, 215}, {0.35, 190}, {0.5, 150}});
    utterance.loudness = segments({{0, 0}, {0.06, 0}, {0.09, 1}, {0.3, 0.9}, {0.42, 0}});
    utterance.breath = segments({{0, 0}, {0.01, 1.2}, {0.07, 1.0}, {0.1, 0.15}, {0.4, 0.1}, {0.5, 0}});
    utterance.path = {{0, vowel::kEh}, {0.2, vowel::kEh}, {0.38, vowel::kEe}};
    utterance.jitter = 0.02;
    utterance.roughness = 0.15;
    Samples s = formantVoice(utterance, rng);
    highpass(s, 100);
    s = reverb(s, {0.5, 0.8, 3000, 0.2, 0.0});
    trimTail(s, -50, 0.03);
    return s;
}

Samples heartbeat(Rng& rng) {
    // "Lub-dub": two dull low thuds, the second shorter and a little higher.
    Samples s = thump(75, 48, 0.07, 0.4);
    mixInto(s, noiseBurst(0.3, 0.005, 0.04, FilterKind::Lowpass, 160, 0.7, rng), 0.0, 1.5);
    mixInto(s, thump(85, 58, 0.05, 0.3), 0.28, 0.7);
    mixInto(s, noiseBurst(0.2, 0.005, 0.03, FilterKind::Lowpass, 180, 0.7, rng), 0.28, 1.0);
    s.resize(toFrames(0.9));
    fadeOut(s, 0.05);
    return s;
}

}  // namespace snd
