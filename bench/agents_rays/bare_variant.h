#pragma once
#include <memory>

#include "bench/agents_rays/scenario.h"
#include "bench/agents_rays/scenario_world.h"

namespace bench {

// The scenario written straight on the physics and navigation libraries: the baseline the
// engine variants are measured against. `scenario` must outlive the world.
std::unique_ptr<ScenarioWorld> makeBareWorld(const Scenario& scenario);

}  // namespace bench
