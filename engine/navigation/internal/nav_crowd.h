#pragma once
// Private to engine_navigation and its benchmark: how our agents are set up in a dtCrowd.
#include <memory>

#include <DetourCrowd.h>

namespace engine {

// The crowd's proximity grid and placement box are sized for this; larger agents are clamped.
inline constexpr float kMaxCrowdAgentRadius = 2.0f;

struct CrowdFree {
    void operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }
};
using CrowdPtr = std::unique_ptr<dtCrowd, CrowdFree>;

// Null when Detour cannot set the crowd up on `mesh`.
CrowdPtr makeCrowd(dtNavMesh& mesh, int maxAgents, unsigned short includeFlags);

// Full steering: turn anticipation, avoidance, separation and both path optimisations.
dtCrowdAgentParams crowdAgentParams(float radius, float height, float maxSpeed, float maxAcceleration);

}  // namespace engine
