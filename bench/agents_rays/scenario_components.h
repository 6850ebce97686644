#pragma once
#include <cstddef>
#include <vector>

#include "bench/agents_rays/agent_walker.h"
#include "bench/agents_rays/point3.h"
#include "bench/agents_rays/run_stats.h"
#include "engine/core/component.h"
#include "engine/navigation/navigation.h"

namespace engine {
class NavMeshAgent;
}  // namespace engine

namespace bench {

// What every agent of one run adds to and reads from.
struct ScenarioTally {
    WalkerSettings settings;
    WalkCounts counts;
};

// The target the agents chase; the driver moves it and says which scenario frame this is.
class ScenarioTarget : public engine::Component {
public:
    int frame() const { return frame_; }
    void moveTo(int frame, Point3 ground);

private:
    int frame_ = 0;
};

// The shared walker logic answered by the engine's services only.
class EngineQueries final : public WalkerWorld {
public:
    bool findPath(Point3 from, Point3 to, std::vector<Point3>& corners) override;
    bool rayHits(Point3 from, Point3 to) override;

private:
    engine::NavPath path_;
};

// Plain path following: the agent walks its own corners and moves its object.
class PathWalker : public engine::Component {
public:
    void setUp(std::size_t slot, const ScenarioTarget& target, ScenarioTally& tally);
    bool reached() const { return walker_.reached(); }
    // Untimed frames leave no trace in the counts.
    void restartCounts() { walker_.forgetReached(); }
    void onUpdate() override;

private:
    AgentWalker walker_{{}};
    std::size_t slot_ = 0;
    const ScenarioTarget* target_ = nullptr;
    ScenarioTally* tally_ = nullptr;
    EngineQueries queries_;
};

// The same schedule through a NavMeshAgent: it is given the target as its destination on its
// turn and the crowd walks it. A path counts as found, with its length, once the agent holds it.
class TargetChaser : public engine::Component {
public:
    void setUp(std::size_t slot, const ScenarioTarget& target, ScenarioTally& tally);
    bool reached() const { return reached_; }
    // A path asked for before the restart is not counted after it.
    void restartCounts() { reached_ = awaitingPath_ = false; }
    void onUpdate() override;

private:
    void measureRequestedPath();

    std::size_t slot_ = 0;
    const ScenarioTarget* target_ = nullptr;
    ScenarioTally* tally_ = nullptr;
    engine::NavMeshAgent* agent_ = nullptr;
    EngineQueries queries_;
    bool awaitingPath_ = false;
    bool reached_ = false;
};

}  // namespace bench
