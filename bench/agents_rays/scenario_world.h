#pragma once
#include <optional>
#include <vector>

#include "bench/agents_rays/agent_walker.h"
#include "bench/agents_rays/point3.h"
#include "bench/agents_rays/run_stats.h"

namespace bench {

// The scenario built in one variant's services. The run schedule lives in runScenario, so
// variants differ only in what answers these calls.
class ScenarioWorld {
public:
    virtual ~ScenarioWorld() = default;
    // Builds the navigation mesh anew; called repeatedly to time it, the last build is used.
    virtual void bakeNavigation() = 0;
    // Nearest point on the part of the mesh that is kept, if any is close.
    virtual std::optional<Point3> nearestNavPoint(Point3 point) = 0;
    // Agent i starts at starts[i]; called once, after the last bake.
    virtual void placeAgents(const std::vector<Point3>& starts, const WalkerSettings& settings) = 0;
    // One whole frame: one physics step of the scenario's length, then every agent's work, with
    // the target's ground point at `target`.
    virtual void runFrame(int frame, Point3 target) = 0;
    // Starts the counts afresh (reach records too), so untimed frames leave no trace.
    virtual void restartCounts() = 0;
    virtual WalkCounts counts() const = 0;
    virtual int cratesAwake() const = 0;
};

}  // namespace bench
