/*
 * Creates a Detour crowd on a mesh and fills in the steering parameters of its agents, both under
 * the same radius limit.
 */
#include "engine/navigation/internal/nav_crowd.h"

#include <algorithm>

namespace engine {

CrowdPtr makeCrowd(dtNavMesh& mesh, int maxAgents, unsigned short includeFlags) {
    CrowdPtr crowd(dtAllocCrowd());
    // At least one agent slot is requested. If init fails, the CrowdPtr frees the half-built crowd
    // on return.
    if (!crowd || !crowd->init(std::max(maxAgents, 1), kMaxCrowdAgentRadius, &mesh)) return nullptr;
    crowd->getEditableFilter(0)->setIncludeFlags(includeFlags);
    return crowd;
}

dtCrowdAgentParams crowdAgentParams(float radius, float height, float maxSpeed, float maxAcceleration) {
    dtCrowdAgentParams p{};
    p.radius = std::clamp(radius, 0.01f, kMaxCrowdAgentRadius);
    p.height = std::max(height, 0.01f);
    p.maxAcceleration = std::max(maxAcceleration, 0.0f);
    p.maxSpeed = std::max(maxSpeed, 0.0f);
    // Ranges scale with the clamped radius: 0.4 gives 4.8 here and 12 below.
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    p.obstacleAvoidanceType = 0;
    // Selects filter 0, the one makeCrowd gives its include flags.
    p.queryFilterType = 0;
    return p;
}

}  // namespace engine
