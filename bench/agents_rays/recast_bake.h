#pragma once
#include <memory>

#include "bench/agents_rays/level_geometry.h"
#include "bench/agents_rays/scenario.h"

namespace bench {

// Every baked polygon gets this flag; polygons cut off from the kept area lose it.
inline constexpr unsigned short kNavWalkableFlag = 1;

// Single-tile Detour mesh data, allocated by Detour so a dtNavMesh can take it over.
struct NavMeshData {
    struct Free {
        void operator()(unsigned char* data) const;
    };
    std::unique_ptr<unsigned char, Free> bytes;
    int size = 0;
};

// Voxelises `level` with the scenario's nav_* settings; throws std::runtime_error if a stage fails.
NavMeshData bakeNavMeshData(const TriangleMesh& level, const Scenario& scenario);

}  // namespace bench
