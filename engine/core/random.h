#pragma once
#include <cstdint>

#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

// The one generator every random draw goes through, so a seed repeats a run exactly.
// Its own formulas (not <random> distributions) keep results the same on every platform.
class Random {
public:
    static void seed(std::uint64_t seed);
    static std::uint32_t nextU32();
    // Integers: min inclusive, max exclusive (min when the range is empty).
    static int range(int minInclusive, int maxExclusive);
    // Floats: both ends inclusive.
    static float range(float minInclusive, float maxInclusive);
    static float value();  // [0, 1]
    static Vector2 insideUnitCircle();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Quaternion rotation();
};

}  // namespace engine
