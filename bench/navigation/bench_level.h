#pragma once
#include <vector>

#include "engine/core/world.h"
#include "engine/math/vector3.h"

namespace nav_bench {

// A 100 x 100 m floor (top at y = 0) with 50 boxes of 2-6 m sides and 1.5-4 m heights,
// the same every run; the boxes are NavMeshSource objects of `world`'s active scene.
void addBenchLevel(engine::World& world);

// Where agents start and head: the points of a 6 m grid that lie on the main floor.
inline constexpr engine::Vector3 kKeepPoint{-48.0f, 0.0f, -48.0f};

}  // namespace nav_bench
