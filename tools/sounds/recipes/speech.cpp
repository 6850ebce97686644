// The soldiers' call-outs: no words, but phrases a listener reads as speech from their
// syllable count, pitch contour and vowel colours (shouts high and rough, acknowledgements
// level, the "holding" grunt low and closed).
#include "tools/sounds/dsp/filter.h"
#include "tools/sounds/dsp/mixer.h"
#include "tools/sounds/dsp/reverb.h"
#include "tools/sounds/dsp/voice.h"
#include "tools/sounds/recipes/pieces.h"
#include "tools/sounds/recipes/recipes.h"

namespace snd {

namespace {

// How a syllable starts: straight on the vowel, breathed in ("h"), stopped ("t", "k": a short
// bright burst, then a gap before the voice), hummed ("m", "n") or hissed ("s").
enum class Onset { Vowel, Breath, Stop, Nasal, Hiss };

struct Syllable {
    double at;       // seconds into the phrase
    double seconds;  // including the onset
    double fromHz, peakHz, toHz;
    std::vector<std::pair<double, Vowel>> path;  // times within the voiced part
    Onset onset = Onset::Vowel;
    double level = 1;
};

struct Phrase {
    std::vector<Syllable> syllables;
    double roughness;  // strain: shouting is rough, talking nearly clean
    double jitter;
    double room;  // wet level of a small outdoor room; 0 for none
};

constexpr double kStopBurst = 0.035;

// The consonant heard before the voice starts.
double onsetLength(Onset onset) {
    if (onset == Onset::Stop) return kStopBurst;
    if (onset == Onset::Hiss) return 0.08;
    return 0;
}

Samples syllable(const Syllable& s, const Phrase& p, Rng& rng) {
    const double start = onsetLength(s.onset);
    const double voiced = s.seconds - start;
    Utterance u;
    u.seconds = voiced;
    u.pitchHz = segments({{0, s.fromHz}, {voiced * 0.35, s.peakHz}, {voiced, s.toHz}});
    const double aspirated = s.onset == Onset::Breath ? 0.05 : 0.0;  // the "h" before the voice
    u.loudness = segments(
        {{0, 0}, {aspirated, 0}, {aspirated + 0.018, s.level}, {voiced - 0.06, s.level * 0.85}, {voiced, 0}});
    const double breathIn = aspirated > 0 ? 0.7 : 0.08;
    u.breath = segments({{0, breathIn}, {0.05, breathIn * 0.6}, {0.08, 0.06}, {voiced, 0.12}});
    const double hum = s.onset == Onset::Nasal ? 0.05 : 0.0;  // lips closed, then the vowel opens
    if (hum > 0) u.path.push_back({0, vowel::kHum});
    for (const auto& [t, v] : s.path) u.path.push_back({t + hum, v});
    u.jitter = p.jitter;
    u.roughness = p.roughness;
    Samples out(toFrames(start));
    Samples voice = formantVoice(u, rng);
    out.insert(out.end(), voice.begin(), voice.end());
    if (s.onset == Onset::Stop)
        mixInto(out, noiseBurst(kStopBurst, 0.001, 0.007, FilterKind::Bandpass, 2600, 1.0, rng), 0, 0.12 * s.level);
    if (s.onset == Onset::Hiss)
        mixInto(out, noiseBurst(0.09, 0.02, 0.04, FilterKind::Highpass, 4200, 0.7, rng), 0, 0.08 * s.level);
    return out;
}

Samples phrase(const Phrase& p, Rng& rng) {
    Samples out;
    for (const Syllable& s : p.syllables) mixInto(out, syllable(s, p, rng), s.at);
    highpass(out, 90);
    if (p.room > 0) out = reverb(out, {0.45, 0.7, 3000, p.room, 0.0});
    trimTail(out, -50, 0.03);
    return out;
}

}  // namespace

using namespace vowel;

Samples voiceAlert(int take, Rng& rng) {
    // Short shouted calls, two syllables, the first stressed and high.
    static const std::vector<Phrase> kTakes = {
        {{{0.0, 0.24, 185, 225, 205, {{0, kAh}, {0.2, kAh}}, Onset::Stop},
          {0.26, 0.3, 200, 190, 145, {{0, kAh}, {0.15, kEh}, {0.28, kEh}}, Onset::Stop, 0.9}},
         0.3, 0.025, 0.2},  // "con-TACT"
        {{{0.0, 0.22, 175, 215, 200, {{0, kOh}, {0.2, kUh}}, Onset::Breath},
          {0.24, 0.34, 215, 205, 150, {{0, kEh}, {0.2, kEe}, {0.32, kEe}}, Onset::Vowel, 0.95}},
         0.35, 0.025, 0.2},  // "o-VER there"
        {{{0.0, 0.2, 195, 235, 220, {{0, kEh}, {0.18, kEh}}, Onset::Stop},
          {0.21, 0.26, 220, 200, 160, {{0, kEe}, {0.12, kUh}, {0.24, kHum}}, Onset::Nasal, 0.9}},
         0.4, 0.03, 0.2},  // "GET him"
    };
    return phrase(kTakes[take % kTakes.size()], rng);
}

Samples voiceTaunt(int take, Rng& rng) {
    // Longer jeers, rising to a drawn-out last syllable.
    static const std::vector<Phrase> kTakes = {
        {{{0.0, 0.2, 130, 140, 135, {{0, kUh}, {0.18, kUh}}, Onset::Stop, 0.8},
          {0.22, 0.2, 140, 150, 145, {{0, kAh}, {0.18, kHum}}, Onset::Vowel, 0.8},
          {0.44, 0.62, 150, 200, 235, {{0, kAh}, {0.3, kOh}, {0.6, kOo}}, Onset::Vowel, 1.0}},
         0.2, 0.02, 0.15},  // "come on OUUT"
        {{{0.0, 0.34, 150, 175, 165, {{0, kOo}, {0.08, kEh}, {0.32, kEh}}, Onset::Breath, 0.9},
          {0.36, 0.18, 160, 165, 170, {{0, kAh}, {0.16, kUh}}, Onset::Vowel, 0.75},
          {0.56, 0.6, 170, 210, 245, {{0, kEe}, {0.1, kOo}, {0.58, kOo}}, Onset::Vowel, 1.0}},
         0.15, 0.02, 0.15},  // "where are YOUU"
        {{{0.0, 0.16, 155, 160, 150, {{0, kEe}, {0.14, kEe}}, Onset::Vowel, 0.75},
          {0.17, 0.22, 150, 140, 140, {{0, kAh}, {0.2, kAh}}, Onset::Stop, 0.8},
          {0.42, 0.7, 140, 175, 225, {{0, kOh}, {0.4, kOh}, {0.68, kUh}}, Onset::Vowel, 1.0}},
         0.25, 0.025, 0.15},  // "is that ALL"
    };
    return phrase(kTakes[take % kTakes.size()], rng);
}

Samples voiceFollow(int take, Rng& rng) {
    // Willing and level, three or four syllables falling gently at the end.
    static const std::vector<Phrase> kTakes = {
        {{{0.0, 0.18, 130, 140, 135, {{0, kAh}, {0.16, kHum}}, Onset::Vowel, 0.85},
          {0.19, 0.24, 140, 150, 140, {{0, kAh}, {0.12, kEe}, {0.2, kEe}}, Onset::Nasal, 0.9},
          {0.45, 0.36, 150, 145, 115, {{0, kOo}, {0.06, kEh}, {0.24, kEe}, {0.34, kEe}}, Onset::Vowel, 1.0}},
         0.05, 0.015, 0.08},  // "on my WAY"
        {{{0.0, 0.2, 125, 135, 140, {{0, kAh}, {0.12, kEe}, {0.18, kEe}}, Onset::Vowel, 0.8},
          {0.21, 0.16, 140, 145, 140, {{0, kEe}, {0.14, kEe}}, Onset::Stop, 0.8},
          {0.38, 0.22, 150, 160, 150, {{0, kAh}, {0.12, kEe}, {0.2, kHum}}, Onset::Breath, 0.95},
          {0.61, 0.3, 140, 130, 110, {{0, kOo}, {0.28, kOo}}, Onset::Vowel, 0.9}},
         0.05, 0.015, 0.08},  // "right be-HIND you"
    };
    return phrase(kTakes[take % kTakes.size()], rng);
}

Samples voiceStay(int take, Rng& rng) {
    // A low, closed grunt of assent.
    static const std::vector<Phrase> kTakes = {
        {{{0.0, 0.3, 100, 108, 95, {{0, kOh}, {0.18, kOh}, {0.28, kHum}}, Onset::Breath},
          {0.32, 0.3, 95, 92, 82, {{0, kEe}, {0.1, kUh}, {0.28, kHum}}, Onset::Vowel, 0.8}},
         0.4, 0.03, 0.0},  // "HOLD-ing"
        {{{0.0, 0.2, 105, 112, 100, {{0, kAh}, {0.18, kAh}}, Onset::Stop},
          {0.22, 0.18, 100, 95, 85, {{0, kEe}, {0.16, kUh}}, Onset::Vowel, 0.75}},
         0.45, 0.03, 0.0},  // "GOT it"
    };
    return phrase(kTakes[take % kTakes.size()], rng);
}

Samples voiceMove(int take, Rng& rng) {
    // A brisk acknowledgement of an order, two syllables, stress first.
    static const std::vector<Phrase> kTakes = {
        {{{0.0, 0.26, 150, 170, 160, {{0, kOo}, {0.24, kOo}}, Onset::Nasal},
          {0.27, 0.26, 155, 145, 120, {{0, kEe}, {0.14, kUh}, {0.24, kHum}}, Onset::Vowel, 0.85}},
         0.15, 0.02, 0.08},  // "MOV-ing"
        {{{0.0, 0.24, 145, 165, 155, {{0, kOo}, {0.06, kAh}, {0.22, kAh}}, Onset::Vowel},
          {0.26, 0.26, 150, 140, 115, {{0, kUh}, {0.24, kUh}}, Onset::Stop, 0.8}},
         0.15, 0.02, 0.08},  // "RO-ger"
    };
    return phrase(kTakes[take % kTakes.size()], rng);
}

Samples voiceJoke(int take, Rng& rng) {
    // A sing-song line with the punch word high, then a breathy chuckle.
    static const std::vector<Phrase> kTakes = {
        {{{0.0, 0.18, 130, 140, 145, {{0, kEh}, {0.16, kEh}}, Onset::Hiss, 0.8},
          {0.19, 0.16, 150, 160, 150, {{0, kOh}, {0.14, kOh}}, Onset::Vowel, 0.8},
          {0.36, 0.2, 145, 135, 130, {{0, kAh}, {0.18, kEe}}, Onset::Stop, 0.75},
          {0.58, 0.42, 170, 230, 180, {{0, kOo}, {0.1, kAh}, {0.4, kAh}}, Onset::Breath, 1.0},
          {1.02, 0.3, 170, 150, 115, {{0, kUh}, {0.28, kHum}}, Onset::Stop, 0.85},
          {1.45, 0.12, 180, 175, 165, {{0, kEh}, {0.1, kEh}}, Onset::Breath, 0.7},
          {1.6, 0.12, 170, 165, 155, {{0, kEh}, {0.1, kEh}}, Onset::Breath, 0.6},
          {1.75, 0.16, 160, 150, 130, {{0, kEh}, {0.14, kUh}}, Onset::Breath, 0.5}},
         0.1, 0.02, 0.08},  // "so, what do you CALL it... heh heh heh"
    };
    return phrase(kTakes[take % kTakes.size()], rng);
}

}  // namespace snd
