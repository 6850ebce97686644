/*
 * Drives a run's agents frame by frame in two ways: PathWalker steps the shared walker and copies
 * its position to the object, while TargetChaser gives the target to a NavMeshAgent. Both read
 * frame number and target position from ScenarioTarget, so moveTo has to run before their updates.
 * Both add to one ScenarioTally. setUp must precede the first onUpdate, since the pointers start
 * null.
 */
#include "bench/agents_rays/scenario_components.h"

#include "engine/core/object.h"
#include "engine/navigation/navmesh_agent.h"
#include "engine/physics/physics.h"

namespace bench {
namespace {

engine::Vector3 toEngine(Point3 p) { return {p.x, p.y, p.z}; }
Point3 fromEngine(const engine::Vector3& v) { return {v.x, v.y, v.z}; }

}  // namespace

void ScenarioTarget::moveTo(int frame, Point3 ground) {
    frame_ = frame;
    transform().setPosition(toEngine(ground));
}

bool EngineQueries::findPath(Point3 from, Point3 to, std::vector<Point3>& corners) {
    corners.clear();
    if (!engine::Navigation::calculatePath(toEngine(from), toEngine(to), path_)) return false;
    for (const engine::Vector3& corner : path_.corners) corners.push_back(fromEngine(corner));
    return true;
}

bool EngineQueries::rayHits(Point3 from, Point3 to) {
    engine::RaycastHit hit;
    return engine::Physics::linecast(toEngine(from), toEngine(to), hit);
}

void PathWalker::setUp(std::size_t slot, const ScenarioTarget& target, ScenarioTally& tally) {
    walker_ = AgentWalker(fromEngine(transform().position()));
    slot_ = slot;
    target_ = &target;
    tally_ = &tally;
}

void PathWalker::onUpdate() {
    const Point3 target = fromEngine(target_->transform().position());
    walker_.update(target_->frame(), slot_, target, tally_->settings, queries_, tally_->counts);
    transform().setPosition(toEngine(walker_.position()));
}

void TargetChaser::setUp(std::size_t slot, const ScenarioTarget& target, ScenarioTally& tally) {
    slot_ = slot;
    target_ = &target;
    tally_ = &tally;
    // Looked up once, so the NavMeshAgent has to be on the object before setUp runs.
    agent_ = object().getComponent<engine::NavMeshAgent>();
}

void TargetChaser::measureRequestedPath() {
    // While the path is pending the flag stays set and the next frame asks again. Once it settles
    // the flag clears, so one request adds at most one to paths_ok.
    if (!awaitingPath_ || agent_->pathPending()) return;
    awaitingPath_ = false;
    if (!agent_->hasPath()) return;
    ++tally_->counts.paths_ok;
    tally_->counts.path_length_sum_m += agent_->remainingDistance();
}

void TargetChaser::onUpdate() {
    const WalkerSettings& settings = tally_->settings;
    const engine::Vector3 target = target_->transform().position();
    // Has to come before the new request, which overwrites awaitingPath_ and would lose a path
    // that settled since the last frame.
    measureRequestedPath();
    if (repathDue(target_->frame(), slot_, settings)) {
        ++tally_->counts.paths;
        awaitingPath_ = agent_->setDestination(target);
    }
    const Point3 position = fromEngine(transform().position());
    if (withinReach(position, fromEngine(target), settings)) reached_ = true;
    const Point3 up{0.0f, settings.eye_height_m, 0.0f};
    ++tally_->counts.rays;
    if (queries_.rayHits(position + up, fromEngine(target) + up)) ++tally_->counts.hits;
}

}  // namespace bench
