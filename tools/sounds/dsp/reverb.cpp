/*
 * Adds reflections to a dry sound, either as a dense tail or as separate delayed copies. For the
 * tail, each input frame goes to all combs at once, their sum passes through the all-passes in
 * turn, and the wet buffer is mixed over a copy of the dry one. The delay lines keep state between
 * frames, so frames must be processed in order.
 */
#include "tools/sounds/dsp/reverb.h"

#include <array>
#include <cmath>

#include "tools/sounds/dsp/filter.h"
#include "tools/sounds/dsp/mixer.h"

namespace snd {

namespace {

// Eight damped combs in parallel then four all-passes in series: a dense, colourless tail cheaply.
constexpr std::array<int, 8> kCombs = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<int, 4> kAllpasses = {556, 441, 341, 225};

// A delay line whose feedback passes through a one-pole lowpass, so highs lose more on each round.
// The slot is read before it is overwritten, which makes the delay exactly `length` frames;
// `length` must not be zero.
class Comb {
public:
    Comb(std::size_t length, double feedback, double damp) : line_(length), feedback_(feedback), damp_(damp) {}
    float process(float x) {
        const float out = line_[at_];
        store_ = static_cast<float>(out * (1 - damp_) + store_ * damp_);
        line_[at_] = static_cast<float>(x + store_ * feedback_);
        at_ = (at_ + 1) % line_.size();
        return out;
    }

private:
    std::vector<float> line_;
    double feedback_, damp_;
    float store_ = 0;
    std::size_t at_ = 0;
};

// Thickens the echoes: an impulse of 1 comes out as -1 at once, then 1, 0.5, 0.25 at multiples of
// `length`.
class Allpass {
public:
    explicit Allpass(std::size_t length) : line_(length) {}
    float process(float x) {
        const float delayed = line_[at_];
        line_[at_] = x + delayed * 0.5f;
        at_ = (at_ + 1) % line_.size();
        return delayed - x;
    }

private:
    std::vector<float> line_;
    std::size_t at_ = 0;
};

}  // namespace

Samples reverb(const Samples& dry, const Room& room) {
    // Size 0, 0.5 and 1 scale by 0.4, 1.2 and 2, so the first comb is 446, 1339 or 2232 frames
    // long.
    const double scaleDelays = 0.4 + 1.6 * room.size;
    const double damp = std::exp(-2 * kPi * room.dampingHz / kSampleRate);
    std::vector<Comb> combs;
    for (int d : kCombs) {
        const std::size_t length = static_cast<std::size_t>(d * scaleDelays);
        // Chosen so the gains multiply to 10^-3, or -60 dB, after decaySeconds whatever the
        // length: 2205 frames over 1 s make 20 rounds at 10^-0.15, about 0.71.
        combs.emplace_back(length, std::pow(10.0, -3.0 * length / (room.decaySeconds * kSampleRate)), damp);
    }
    std::vector<Allpass> allpasses;
    for (int d : kAllpasses) allpasses.emplace_back(static_cast<std::size_t>(d * scaleDelays));

    const std::size_t predelay = toFrames(room.predelay);
    Samples wet(dry.size() + predelay + toFrames(room.decaySeconds));
    for (std::size_t i = 0; i < wet.size(); ++i) {
        // Testing `i >= predelay` first stops the unsigned subtraction from wrapping. Past the dry
        // sound, zeros go in while the combs ring on.
        const float in = i >= predelay && i - predelay < dry.size() ? dry[i - predelay] : 0.0f;
        float sum = 0;
        for (Comb& c : combs) sum += c.process(in);
        for (Allpass& a : allpasses) sum = a.process(sum);
        wet[i] = sum;
    }
    // Eight combs summed come out roughly eight times hotter than the input.
    Samples out = dry;
    mixInto(out, wet, 0.0, room.wet * 0.12);
    return out;
}

Samples echoes(const Samples& dry, const std::vector<Echo>& taps) {
    Samples out = dry;
    for (const Echo& tap : taps) {
        // Each tap starts from the dry sound again, so taps do not echo one another.
        Samples reflection = dry;
        lowpass(reflection, tap.lowpassHz);
        lowpass(reflection, tap.lowpassHz);
        mixInto(out, reflection, tap.delay, tap.gain);
    }
    return out;
}

}  // namespace snd
