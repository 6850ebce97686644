#pragma once
// A source-filter voice: a glottal pulse train shaped by vowel resonances. Grunts, shouts, death cries.
#include <array>
#include <utility>
#include <vector>

#include "tools/sounds/dsp/rng.h"
#include "tools/sounds/dsp/signal.h"

namespace snd {

// The first four resonances of the vocal tract (centre, bandwidth in Hz).
struct Vowel {
    std::array<double, 4> hz;
    std::array<double, 4> bandwidth;
};

// Typical adult male vowels.
namespace vowel {
inline const Vowel kAh{{730, 1090, 2440, 3400}, {90, 110, 160, 250}};   // "father"
inline const Vowel kUh{{640, 1190, 2390, 3300}, {80, 100, 150, 250}};   // "strut"
inline const Vowel kOh{{570, 840, 2410, 3300}, {80, 100, 150, 250}};    // "thought"
inline const Vowel kOo{{300, 870, 2240, 3300}, {70, 100, 150, 250}};    // "goose"
inline const Vowel kEh{{530, 1840, 2480, 3500}, {70, 110, 160, 250}};   // "dress"
inline const Vowel kEe{{270, 2290, 3010, 3700}, {60, 100, 160, 250}};   // "fleece"
inline const Vowel kHum{{250, 1000, 2300, 3300}, {60, 200, 250, 300}};  // closed mouth, "mm"
}  // namespace vowel

struct Utterance {
    double seconds = 0.4;
    Curve pitchHz;                               // fundamental over time
    Curve loudness;                              // voiced level over time
    Curve breath;                                // aspiration noise level over time (h, breathy release)
    std::vector<std::pair<double, Vowel>> path;  // vowels at times, blended between
    double jitter = 0.02;                        // period-to-period pitch wobble
    double roughness = 0.0;                      // 0..1 alternate-period level drop: strain, growl
};

Samples formantVoice(const Utterance& utterance, Rng& rng);

}  // namespace snd
