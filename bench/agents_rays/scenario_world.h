#pragma once
#include <optional>

#include "bench/agents_rays/agent_walker.h"

namespace bench {

// The scenario built in one variant's services. The run schedule lives in runScenario, so
// variants differ only in what answers these calls.
class ScenarioWorld : public WalkerWorld {
public:
    // Builds the navigation mesh anew; called repeatedly to time it, the last build is used.
    virtual void bakeNavigation() = 0;
    // Nearest point on the part of the mesh that is kept, if any is close.
    virtual std::optional<Point3> nearestNavPoint(Point3 point) = 0;
    virtual void stepPhysics(float dt) = 0;
    virtual int cratesAwake() const = 0;
};

}  // namespace bench
