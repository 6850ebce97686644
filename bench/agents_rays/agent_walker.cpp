/*
 * Moves agents along navigation paths towards a shared target and counts the work done. Each frame
 * an agent may ask the world for a new path, walks a fixed distance along the one it holds, tests
 * its reach and casts one sight ray. The agents of AgentWalkers add to a single WalkCounts, except
 * for reach, which each agent remembers itself.
 */
#include "bench/agents_rays/agent_walker.h"

#include <algorithm>

namespace bench {
namespace {

// Fewer than two points give a length of 0.
double polylineLength(const std::vector<Point3>& points) {
    double total = 0.0;
    for (std::size_t i = 1; i < points.size(); ++i) total += length(points[i] - points[i - 1]);
    return total;
}

}  // namespace

bool withinReach(Point3 agent, Point3 target, const WalkerSettings& settings) {
    return groundDistance(agent, target) <= settings.reach_radius_m;
}

// With a period of 4, slot 6 has remainder 2 and so repaths on frames 2, 6, 10 and so on. The
// period must be at least 1, since it is a divisor.
bool repathDue(int frame, std::size_t slot, const WalkerSettings& settings) {
    const int period = settings.repath_period_frames;
    return frame % period == static_cast<int>(slot % static_cast<std::size_t>(period));
}

void AgentWalker::update(int frame, std::size_t slot, Point3 target, const WalkerSettings& settings, WalkerWorld& world,
                         WalkCounts& counts) {
    const Point3 up{0.0f, settings.eye_height_m, 0.0f};
    if (repathDue(frame, slot, settings)) repath(target, world, counts);
    walk(settings.step_m);
    // Reach is sticky: an agent that later moves out of range still counts until forgetReached.
    if (withinReach(position_, target, settings)) reached_ = true;
    ++counts.rays;
    if (world.rayHits(position_ + up, target + up)) ++counts.hits;
}

void AgentWalker::repath(Point3 target, WalkerWorld& world, WalkCounts& counts) {
    ++counts.paths;
    // On failure the agent keeps its old corners and its place among them, so it goes on walking
    // the previous path.
    if (!world.findPath(position_, target, scratch_corners_)) return;
    ++counts.paths_ok;
    counts.path_length_sum_m += polylineLength(scratch_corners_);
    // Swapping hands the old buffer back as scratch, so its capacity is reused by the next query.
    std::swap(corners_, scratch_corners_);
    next_corner_ = 0;
}

// Spends the step across as many corners as it covers. With a step of 1, a corner 0.3 away is
// reached and leaves 0.7; if the next is 2 away, the agent moves 0.35 of that leg. A corner at
// zero distance takes the first branch, so the division never sees zero. Budget left after the
// last corner is dropped.
void AgentWalker::walk(float step_m) {
    float budget = step_m;
    while (budget > 0.0f && next_corner_ < corners_.size()) {
        const Point3 corner = corners_[next_corner_];
        const float distance = length(corner - position_);
        if (distance <= budget) {
            position_ = corner;
            budget -= distance;
            ++next_corner_;
        } else {
            position_ = position_ + (corner - position_) * (budget / distance);
            budget = 0.0f;
        }
    }
}

AgentWalkers::AgentWalkers(const std::vector<Point3>& starts, WalkerSettings settings) : settings_(settings) {
    agents_.reserve(starts.size());
    for (const Point3& start : starts) agents_.emplace_back(start);
}

void AgentWalkers::update(int frame, Point3 target, WalkerWorld& world) {
    for (std::size_t i = 0; i < agents_.size(); ++i) agents_[i].update(frame, i, target, settings_, world, counts_);
}

void AgentWalkers::restartCounts() {
    counts_ = {};
    for (AgentWalker& agent : agents_) agent.forgetReached();
}

// Reach is tallied from the agents on request, so an agent counts once however many frames it
// spends near the target.
WalkCounts AgentWalkers::counts() const {
    WalkCounts result = counts_;
    result.reached = static_cast<int>(
        std::count_if(agents_.begin(), agents_.end(), [](const AgentWalker& a) { return a.reached(); }));
    return result;
}

}  // namespace bench
