#pragma once
// Private to engine_navigation: the state behind NavigationWorld, shared with NavMeshAgent.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/navigation/internal/nav_crowd.h"
#include "engine/navigation/internal/nav_mesh.h"
#include "engine/navigation/navigation_world.h"

namespace engine {

struct NavigationWorld::Impl {
    NavBuildSettings settings;
    int maxAgents = kDefaultMaxAgents;
    bool cacheEnabled = true;
    std::uint32_t includedLayers = ~0u;
    bool dirty = false;  // a scene went away or level geometry was switched: rebuild before the next crowd step
    std::optional<Vector3> keepSeed;
    std::vector<std::function<void(NavGeometry&)>> providers;
    std::unique_ptr<NavMesh> mesh;
    CrowdPtr crowd;  // steps on `mesh`: replaced with it
    std::vector<NavMeshAgent*> agents;
    double buildMilliseconds = 0;
    bool fromCache = false;
    std::uint64_t hash = 0;
};

}  // namespace engine
