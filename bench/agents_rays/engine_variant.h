#pragma once
#include <memory>

#include "bench/agents_rays/scenario.h"
#include "bench/agents_rays/scenario_world.h"

namespace bench {

// The scenario as a scene of our engine, run by World::frame: static level objects with
// colliders, crates with bodies, and one object per agent whose component does the agent's work
// through the engine's queries. `scenario` must outlive the world.
// Plain path following, as in the bare variant:
std::unique_ptr<ScenarioWorld> makePathWorld(const Scenario& scenario);
// Each agent a NavMeshAgent walked by the navigation crowd:
std::unique_ptr<ScenarioWorld> makeAgentWorld(const Scenario& scenario);

}  // namespace bench
