#pragma once
// Second-order filters (the usual cookbook forms) and sweeps of them over time.
#include "tools/sounds/dsp/signal.h"

namespace snd {

enum class FilterKind { Lowpass, Highpass, Bandpass, Peak };

class Biquad {
public:
    // Bandpass peaks at 0 dB; `gainDb` only shapes Peak.
    Biquad(FilterKind kind, double hz, double q, double gainDb = 0.0) { tune(kind, hz, q, gainDb); }
    void tune(FilterKind kind, double hz, double q, double gainDb = 0.0);
    float process(float x) {
        const double y = b0_ * x + z1_;
        z1_ = b1_ * x - a1_ * y + z2_;
        z2_ = b2_ * x - a2_ * y;
        return static_cast<float>(y);
    }

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double z1_ = 0, z2_ = 0;
};

void filter(Samples& samples, FilterKind kind, double hz, double q = 0.707, double gainDb = 0.0);
inline void lowpass(Samples& s, double hz, double q = 0.707) { filter(s, FilterKind::Lowpass, hz, q); }
inline void highpass(Samples& s, double hz, double q = 0.707) { filter(s, FilterKind::Highpass, hz, q); }
inline void bandpass(Samples& s, double hz, double q) { filter(s, FilterKind::Bandpass, hz, q); }
inline void peak(Samples& s, double hz, double q, double gainDb) { filter(s, FilterKind::Peak, hz, q, gainDb); }
// The corner moves along `hz` (a function of time): blasts darkening, whooshes rising.
void sweep(Samples& samples, FilterKind kind, const Curve& hz, double q = 0.707);

}  // namespace snd
