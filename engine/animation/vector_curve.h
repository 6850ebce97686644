#pragma once
#include <vector>

#include "engine/math/vector3.h"

namespace engine {

// How the segment that starts at a key reaches the next key.
enum class Interpolation { Linear, Smooth };

struct VectorKey {
    float time = 0;
    Vector3 value;
    Interpolation interpolation = Interpolation::Smooth;
    Vector3 tangent;  // units per second, filled in by the curve
};

// Keys of a three-component value over time. Smooth segments are cubic Hermite with
// automatic tangents: the slope between the neighbouring keys, flat at the first and last
// key and at any key that is a peak or a dip of its component, so a curve never overshoots
// the values a designer typed.
class VectorCurve {
public:
    VectorCurve() = default;
    // Keys sorted by time, at least one.
    explicit VectorCurve(std::vector<VectorKey> keys);

    // Holds the first and last values outside the keys.
    Vector3 evaluate(float time) const;
    const std::vector<VectorKey>& keys() const { return keys_; }

private:
    std::vector<VectorKey> keys_;
};

}  // namespace engine
