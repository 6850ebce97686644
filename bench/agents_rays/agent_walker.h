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

class AgentWalkers {
public:
    AgentWalkers(const std::vector<Point3>& starts, WalkerSettings settings);

    // One frame for every agent; `target` is the target's ground point.
    void update(int frame, Point3 target, WalkerWorld& world);
    // Starts the counts afresh (reach records too), so untimed frames leave no trace.
    void restartCounts();
    WalkCounts counts() const;

private:
    struct Agent {
        Point3 position;
        std::vector<Point3> corners;
        std::size_t next_corner = 0;
        bool reached = false;
    };

    void repath(Agent& agent, Point3 target, WalkerWorld& world);
    void walk(Agent& agent) const;

    WalkerSettings settings_;
    std::vector<Agent> agents_;
    std::vector<Point3> scratch_corners_;  // a failed query must not spoil the path being walked
    WalkCounts counts_;
};

}  // namespace bench
