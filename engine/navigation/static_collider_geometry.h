#pragma once
#include <cstdint>

#include "engine/navigation/nav_geometry.h"

namespace engine {

class World;

// Adds the shapes of the world's static, solid colliders (no Rigidbody on the object or above it,
// not triggers) whose layer is in `layers`, as the physics world has them.
void appendStaticColliders(const World& world, std::uint32_t layers, NavGeometry& geometry);

}  // namespace engine
