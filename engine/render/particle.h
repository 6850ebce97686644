#pragma once
#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace engine {

// One live particle. Position and velocity are in the system's simulation space:
// the emitter's (position and rotation, not scale) for local systems, the world's otherwise.
struct Particle {
    Vector3 position;
    Vector3 velocity;  // metres per second
    float startSize = 1;
    float startLifetime = 1;
    float remainingLifetime = 1;  // seconds; at 0 or below the particle dies in the next step
    Color startColor = Color::white();

    // 0 when born, 1 when it dies.
    float lifeFraction() const { return startLifetime > 0 ? 1 - remainingLifetime / startLifetime : 1; }
};

}  // namespace engine
