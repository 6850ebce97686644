#pragma once
#include <cstddef>
#include <vector>

#include "bench/agents_rays/point3.h"
#include "bench/agents_rays/run_stats.h"

namespace bench {

// The two questions an agent asks its world. Each variant answers them through its own
// services; the walking itself stays here so every variant does exactly the same work.
class WalkerWorld {
public:
    virtual ~WalkerWorld() = default;
    // Fills `corners` (start first, goal last) and returns true only for a complete path.
    virtual bool findPath(Point3 from, Point3 to, std::vector<Point3>& corners) = 0;
    // Closest-hit ray against static geometry and crates.
    virtual bool rayHits(Point3 from, Point3 to) = 0;
};

struct WalkerSettings {
    float step_m = 0.0f;  // distance walked per frame
    float eye_height_m = 0.0f;
    int repath_period_frames = 1;
    float reach_radius_m = 0.0f;
};

// One agent's frame: repath on its turn, walk its path, look at the target.
class AgentWalker {
public:
    explicit AgentWalker(Point3 start) : position_(start) {}

    // `slot` staggers the repaths (the agent's index); `target` is the target's ground point.
    void update(int frame, std::size_t slot, Point3 target, const WalkerSettings& settings, WalkerWorld& world,
                WalkCounts& counts);
    Point3 position() const { return position_; }
    bool reached() const { return reached_; }
    void forgetReached() { reached_ = false; }

private:
    void repath(Point3 target, WalkerWorld& world, WalkCounts& counts);
    void walk(float step_m);

    Point3 position_;
    std::vector<Point3> corners_;
    std::vector<Point3> scratch_corners_;  // a failed query must not spoil the path being walked
    std::size_t next_corner_ = 0;
    bool reached_ = false;
};

// Every agent of a variant that has no objects of its own, updated in index order.
class AgentWalkers {
public:
    AgentWalkers(const std::vector<Point3>& starts, WalkerSettings settings);

    void update(int frame, Point3 target, WalkerWorld& world);
    // Starts the counts afresh (reach records too), so untimed frames leave no trace.
    void restartCounts();
    WalkCounts counts() const;

private:
    WalkerSettings settings_;
    std::vector<AgentWalker> agents_;
    WalkCounts counts_;
};

// Whether the agent's ground point is within reach of the target's.
bool withinReach(Point3 agent, Point3 target, const WalkerSettings& settings);
// Agent `slot` repaths on this frame: staggered so the path queries spread evenly over the frames.
bool repathDue(int frame, std::size_t slot, const WalkerSettings& settings);

}  // namespace bench
