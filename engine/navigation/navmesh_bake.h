#pragma once
#include <vector>

#include "engine/navigation/nav_build_settings.h"
#include "engine/navigation/nav_geometry.h"

namespace engine {

// Voxelises `geometry` into one Detour tile; empty when nothing walkable came out.
// Throws std::runtime_error when a Recast stage fails.
std::vector<unsigned char> bakeNavMeshData(const NavGeometry& geometry, const NavBuildSettings& settings);

}  // namespace engine
