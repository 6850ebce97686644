#include "bench/agents_rays/agent_walker.h"

#include <algorithm>

namespace bench {
namespace {

double polylineLength(const std::vector<Point3>& points) {
    double total = 0.0;
    for (std::size_t i = 1; i < points.size(); ++i) total += length(points[i] - points[i - 1]);
    return total;
}

}  // namespace

AgentWalkers::AgentWalkers(const std::vector<Point3>& starts, WalkerSettings settings) : settings_(settings) {
    agents_.reserve(starts.size());
    for (const Point3& start : starts) agents_.push_back({start, {}, 0, false});
}

void AgentWalkers::update(int frame, Point3 target, WalkerWorld& world) {
    const Point3 up{0.0f, settings_.eye_height_m, 0.0f};
    const Point3 target_eye = target + up;
    const int period = settings_.repath_period_frames;
    for (std::size_t i = 0; i < agents_.size(); ++i) {
        Agent& agent = agents_[i];
        // Staggered so the path queries spread evenly over the frames.
        if (frame % period == static_cast<int>(i % static_cast<std::size_t>(period))) repath(agent, target, world);
        walk(agent);
        if (groundDistance(agent.position, target) <= settings_.reach_radius_m) agent.reached = true;
        ++counts_.rays;
        if (world.rayHits(agent.position + up, target_eye)) ++counts_.hits;
    }
}

void AgentWalkers::repath(Agent& agent, Point3 target, WalkerWorld& world) {
    ++counts_.paths;
    if (!world.findPath(agent.position, target, scratch_corners_)) return;
    ++counts_.paths_ok;
    counts_.path_length_sum_m += polylineLength(scratch_corners_);
    std::swap(agent.corners, scratch_corners_);
    agent.next_corner = 0;
}

void AgentWalkers::walk(Agent& agent) const {
    float budget = settings_.step_m;
    while (budget > 0.0f && agent.next_corner < agent.corners.size()) {
        const Point3 corner = agent.corners[agent.next_corner];
        const float distance = length(corner - agent.position);
        if (distance <= budget) {
            agent.position = corner;
            budget -= distance;
            ++agent.next_corner;
        } else {
            agent.position = agent.position + (corner - agent.position) * (budget / distance);
            budget = 0.0f;
        }
    }
}

void AgentWalkers::restartCounts() {
    counts_ = {};
    for (Agent& agent : agents_) agent.reached = false;
}

WalkCounts AgentWalkers::counts() const {
    WalkCounts result = counts_;
    result.reached = static_cast<int>(std::count_if(agents_.begin(), agents_.end(), [](const Agent& a) { return a.reached; }));
    return result;
}

}  // namespace bench
