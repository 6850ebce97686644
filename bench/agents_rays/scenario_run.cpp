/*
 * Times one scenario against whichever ScenarioWorld it is given, so the schedule is the same for
 * all variants. Placement follows the bakes because spawn points are snapped to the mesh the last
 * bake left. The world's counts are read once, after the final frame.
 */
#include "bench/agents_rays/scenario_run.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double medianBakeMs(ScenarioWorld& world, int repeats) {
    // At least one bake is needed twice over: for the median, and for the mesh the agents are
    // placed on.
    if (repeats < 1) throw ScenarioError("nav_bake_repeats must be at least 1");
    std::vector<double> times;
    for (int i = 0; i < repeats; ++i) {
        const auto start = Clock::now();
        world.bakeNavigation();
        times.push_back(millisecondsSince(start));
    }
    return median(times);
}

std::vector<Point3> placeAgents(ScenarioWorld& world, const Scenario& scenario, int count) {
    // The test for count < 1 comes first, so the cast to an unsigned type never sees a negative
    // number.
    if (count < 1 || static_cast<std::size_t>(count) > scenario.agents.size())
        throw ScenarioError("N=" + std::to_string(count) + " is outside 1.." + std::to_string(scenario.agents.size()) +
                            " (the agents in " + scenario.source + ")");
    std::vector<Point3> starts;
    for (int i = 0; i < count; ++i) {
        const ScenarioAgent& spawn = scenario.agents[static_cast<std::size_t>(i)];
        const auto point = world.nearestNavPoint({static_cast<float>(spawn.x), 0.0f, static_cast<float>(spawn.z)});
        if (!point) throw ScenarioError("agent " + std::to_string(i) + " spawns off the navigation mesh");
        starts.push_back(*point);
    }
    return starts;
}

WalkerSettings walkerSettings(const Scenario& s) {
    if (s.integer("repath_period_frames") < 1) throw ScenarioError("repath_period_frames must be at least 1");
    // Speed per second becomes distance per frame: 3 m/s at 60 Hz gives 0.05 m. The values are
    // positional and must follow the field order of WalkerSettings.
    return {static_cast<float>(s.number("agent_speed") / s.number("physics_hz")),
            static_cast<float>(s.number("eye_height")), s.integer("repath_period_frames"),
            static_cast<float>(s.number("reach_radius"))};
}

}  // namespace

RunStats runScenario(ScenarioWorld& world, const Scenario& scenario, int agents, const std::string& variant) {
    RunStats stats;
    stats.variant = variant;
    stats.agents = agents;
    stats.bake_ms = medianBakeMs(world, scenario.integer("nav_bake_repeats"));

    world.placeAgents(placeAgents(world, scenario, agents), walkerSettings(scenario));
    const double dt = 1.0 / scenario.number("physics_hz");
    const double radius = scenario.number("target_radius");
    const double omega = scenario.number("target_omega");
    const int warmup = scenario.integer("warmup_frames");
    const int frames = warmup + scenario.integer("measure_frames");
    // A negative measure_frames would turn into a huge size in the cast. With -5 the difference is
    // clamped to 0 and the timed loop runs no frames.
    stats.frame_ms.reserve(static_cast<std::size_t>(std::max(frames - warmup, 0)));

    // Frame f sees the target where it stands at simulated time f * dt, on the floor.
    const auto runFrame = [&](int frame) {
        // Derived from the frame number, not accumulated, so no rounding error builds up. With
        // omega 0.5 at 60 Hz, frame 120 gives 0.5 * 120 / 60 = 1 radian.
        const double angle = omega * frame * dt;
        const Point3 target{static_cast<float>(radius * std::cos(angle)), 0.0f,
                            static_cast<float>(radius * std::sin(angle))};
        world.runFrame(frame, target);
    };
    for (int frame = 0; frame < warmup; ++frame) runFrame(frame);
    world.restartCounts();
    // Numbering carries on from the warm-up, so the target does not jump back to its start when
    // timing begins.
    for (int frame = warmup; frame < frames; ++frame) {
        const auto start = Clock::now();
        runFrame(frame);
        stats.frame_ms.push_back(millisecondsSince(start));
    }
    stats.walk = world.counts();
    stats.crates_awake = world.cratesAwake();
    return stats;
}

}  // namespace bench
