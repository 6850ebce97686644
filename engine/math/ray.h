#pragma once
#include "engine/math/vector3.h"

namespace engine {

struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward();

    constexpr Ray() = default;
    // Normalised here so getPoint distances are in world units whatever the caller passed.
    Ray(const Vector3& origin, const Vector3& direction) : origin(origin), direction(direction.normalized()) {}

    constexpr Vector3 getPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
