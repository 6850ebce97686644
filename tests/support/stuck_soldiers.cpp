/*
 * Finds soldiers that have a path to follow but stay in place. Each call of watch compares every
 * AI with its stored anchor, a position and the time it was taken; a soldier that moved away or
 * has nowhere to go gets a new anchor. Only the longest stand and the first NaN are kept.
 */
#include "tests/support/stuck_soldiers.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/navigation/navmesh_agent.h"
#include "npc/ai.h"

namespace testing_support {
namespace {
bool finite(const engine::Vector3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
std::string place(const engine::Vector3& p) {
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
}
}  // namespace

void StuckSoldiers::watch(engine::World& world) {
    const double now = world.clock().time;
    for (AI* ai : world.findAll<AI>()) {
        const engine::Vector3 p = ai->transform().position();
        if (!finite(p) && nan_.empty()) nan_ = ai->object().name() + " at " + std::to_string(now) + " s";
        auto [entry, added] = watched_.try_emplace(ai, Watch{p, now});
        if (added) ++seen_;
        Watch& watch = entry->second;
        const engine::NavMeshAgent* agent = ai->agent.get();
        const bool going = agent && agent->hasPath() && !agent->isStopped() && agent->speed() > 0 &&
                           agent->remainingDistance() > kArrived;
        if (!going || (p - watch.anchor).magnitude() > kBudged) {
            // Distance counts from the anchor, not from the last frame, so slow progress is still
            // progress: at 0.01 a frame a soldier passes kBudged after about 30 frames and its
            // timer restarts.
            watch = {p, now};
            continue;
        }
        if (now - watch.since > worstStand_) {
            worstStand_ = now - watch.since;
            worst_ = ai->object().name() + " near " + place(p);
        }
    }
}

}  // namespace testing_support
