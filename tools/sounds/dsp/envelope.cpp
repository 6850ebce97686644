/*
 * Makes curves as functions of time in seconds and multiplies samples by them. The curves hold
 * their parameters by value and keep no state, so they can outlive the call that made them and be
 * read at any time in any order.
 */
#include "tools/sounds/dsp/envelope.h"

#include <algorithm>
#include <cmath>

namespace snd {

Curve expDecay(double tau) {
    return [tau](double t) { return std::exp(-std::max(0.0, t) / tau); };
}

Curve attackDecay(double attack, double tau) {
    return [attack, tau](double t) {
        if (t < 0) return 0.0;
        if (t < attack) return t / attack;
        return std::exp(-(t - attack) / tau);
    };
}

Curve segments(std::vector<std::pair<double, double>> points) {
    return [points = std::move(points)](double t) {
        // The points must be in time order, with at least one, since front() is read without a
        // check.
        if (t <= points.front().first) return points.front().second;
        for (std::size_t i = 1; i < points.size(); ++i) {
            const auto& [t1, v1] = points[i];
            if (t <= t1) {
                const auto& [t0, v0] = points[i - 1];
                // Between (0, 0) and (2, 1), t = 0.5 gives 0.25.
                return t1 > t0 ? v0 + (v1 - v0) * (t - t0) / (t1 - t0) : v1;
            }
        }
        return points.back().second;
    };
}

Curve hump(double start, double length) {
    return [start, length](double t) {
        const double x = (t - start) / length;
        if (x <= 0 || x >= 1) return 0.0;
        // Reaches 0.5 a quarter of the way in and 1 at the middle.
        return 0.5 - 0.5 * std::cos(2 * kPi * x);
    };
}

Curve glide(double from, double to, double tau) {
    return [from, to, tau](double t) { return to + (from - to) * std::exp(-std::max(0.0, t) / tau); };
}

void applyEnvelope(Samples& samples, const Curve& gain) {
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] *= static_cast<float>(gain(toSeconds(i)));
}

}  // namespace snd
