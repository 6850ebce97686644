/*
 * Evaluates a three-component value from keys over time. The constructor works out each key's
 * tangent once from its neighbours; evaluate() then finds the two keys around a time and joins
 * them by the earlier key's interpolation mode.
 */
#include "engine/animation/vector_curve.h"

#include <algorithm>

namespace engine {
namespace {

float autoSlope(float before, float at, float after, float span) {
    // The product is zero or less at a peak, at a dip or where a neighbour is equal. Values 0, 2,
    // 1 give 2 * -1, so the key is flat; 0, 1, 4 over 2 seconds give a slope of 2.
    if ((at - before) * (after - at) <= 0.0f) return 0.0f;
    return (after - before) / span;
}

Vector3 hermite(const VectorKey& a, const VectorKey& b, float s) {
    // Tangents are per second while s runs from 0 to 1, so they are scaled by the segment's
    // length.
    const float span = b.time - a.time;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return a.value * h00 + a.tangent * (h10 * span) + b.value * h01 + b.tangent * (h11 * span);
}

}  // namespace

VectorCurve::VectorCurve(std::vector<VectorKey> keys) : keys_(std::move(keys)) {
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        VectorKey& k = keys_[i];
        k.tangent = Vector3::zero();
        if (i == 0 || i + 1 == keys_.size()) continue;
        const VectorKey& before = keys_[i - 1];
        const VectorKey& after = keys_[i + 1];
        const float span = after.time - before.time;
        if (span <= 0.0f) continue;
        for (int c = 0; c < 3; ++c) k.tangent[c] = autoSlope(before.value[c], k.value[c], after.value[c], span);
    }
}

Vector3 VectorCurve::evaluate(float time) const {
    if (keys_.empty()) return Vector3::zero();
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    // Finds the first key later than `time`. The two returns above guarantee that it exists and
    // has a key before it.
    auto next =
        std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const VectorKey& k) { return t < k.time; });
    const VectorKey& b = *next;
    const VectorKey& a = *(next - 1);
    const float span = b.time - a.time;
    const float s = span > 0.0f ? (time - a.time) / span : 1.0f;
    if (a.interpolation == Interpolation::Linear) return Vector3::lerpUnclamped(a.value, b.value, s);
    return hermite(a, b, s);
}

}  // namespace engine
