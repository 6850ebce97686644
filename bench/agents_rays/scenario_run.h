#pragma once
#include <string>

#include "bench/agents_rays/run_stats.h"
#include "bench/agents_rays/scenario.h"
#include "bench/agents_rays/scenario_world.h"

namespace bench {

// Bakes, places the first `agents` agents, runs the warm-up and the timed frames.
// Counts cover the timed frames only. Throws ScenarioError when the scenario cannot be run.
RunStats runScenario(ScenarioWorld& world, const Scenario& scenario, int agents, const std::string& variant);

}  // namespace bench
