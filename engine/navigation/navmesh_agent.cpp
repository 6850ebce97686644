#include "engine/navigation/navmesh_agent.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/object.h"
#include "engine/log/log.h"
#include "engine/navigation/internal/navigation_world_impl.h"

namespace engine {
namespace {

// Closer than this counts as there: the last frame's step rarely lands exactly on the point.
constexpr float kArrivalTolerance = 0.05f;
// A transform further than this from where the agent put it was moved by code.
constexpr float kMovedByCodeDistance = 1e-3f;
constexpr int kMaxRemainingCorners = 64;

bool isPending(unsigned char targetState) {
    return targetState == DT_CROWDAGENT_TARGET_REQUESTING || targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

float cornerDistance(const float* from, const float* corners, int count) {
    float total = 0.0f;
    Vector3 previous = fromDt(from);
    for (int i = 0; i < count; ++i) {
        const Vector3 corner = fromDt(&corners[3 * i]);
        total += Vector3::distance(previous, corner);
        previous = corner;
    }
    return total;
}

// The crowd's view of an agent, or nullptr when it is not in the crowd.
dtCrowdAgent* crowdAgent(NavigationWorld::Impl* nav, int index) {
    return nav && index >= 0 && nav->crowd ? nav->crowd->getEditableAgent(index) : nullptr;
}

}  // namespace

void NavMeshAgent::describe(TypeBuilder<NavMeshAgent>& t) {
    t.field("speed", &NavMeshAgent::speed_)
        .field("acceleration", &NavMeshAgent::acceleration_)
        .field("angularSpeed", &NavMeshAgent::angularSpeed_)
        .field("stoppingDistance", &NavMeshAgent::stoppingDistance_)
        .field("radius", &NavMeshAgent::radius_)
        .field("height", &NavMeshAgent::height_)
        .field("autoBraking", &NavMeshAgent::autoBraking_)
        .field("updateRotation", &NavMeshAgent::updateRotation_)
        .field("updatePosition", &NavMeshAgent::updatePosition_);
}

NavigationWorld::Impl* NavMeshAgent::nav() const { return navigation_ ? &navigation_->impl() : nullptr; }

void NavMeshAgent::onEnable() {
    navigation_ = NavigationWorld::current();
    if (!navigation_) {
        log::warning("NavMeshAgent on '", object().name(), "': no navigation service in this world");
        return;
    }
    navigation_->impl().agents.push_back(this);
    if (navigation_->impl().mesh) place(transform().position());
}

void NavMeshAgent::onDisable() {
    if (!navigation_) return;
    leaveCrowd();
    std::erase(navigation_->impl().agents, this);
    navigation_ = nullptr;
    hasDestination_ = arrived_ = finalApproach_ = false;
}

bool NavMeshAgent::place(const Vector3& position) {
    leaveCrowd();
    finalApproach_ = false;
    seatedAt_ = transform().position();  // a failed placement is tried again only once code moves the object
    if (!navigation_ || !navigation_->impl().crowd) return false;
    NavigationWorld::Impl& nav = navigation_->impl();
    // Within reach of the feet: a little beside them (the mesh keeps a margin from walls) and half a body up or down.
    const float reach[3] = {2.0f * radius_, 0.5f * height_, 2.0f * radius_};
    Vector3 onMesh;
    if (nav.mesh->nearestPoly(position, reach, onMesh) == 0) {
        reportOffMesh();
        return false;
    }
    const dtCrowdAgentParams params = crowdAgentParams(radius_, height_, stopped_ ? 0.0f : speed_, acceleration_);
    crowdIndex_ = nav.crowd->addAgent(dtVec(onMesh), &params);
    if (crowdIndex_ < 0) {
        log::warning("NavMeshAgent on '", object().name(), "': the crowd is full (", nav.maxAgents, " agents)");
        return false;
    }
    offMeshReported_ = false;
    if (updatePosition_) transform().setPosition(onMesh);
    seatedAt_ = transform().position();
    return true;
}

void NavMeshAgent::leaveCrowd() {
    if (crowdAgent(nav(), crowdIndex_)) navigation_->impl().crowd->removeAgent(crowdIndex_);
    crowdIndex_ = -1;
}

void NavMeshAgent::reportOffMesh() {
    if (offMeshReported_) return;
    offMeshReported_ = true;
    const Vector3 p = transform().position();
    log::warning("NavMeshAgent on '", object().name(), "' is not on the navigation mesh at (", p.x, ", ", p.y, ", ",
                 p.z, ")");
}

// A stopped agent keeps its path (hasPath, remainingDistance) but wants no speed.
void NavMeshAgent::applyParameters() {
    if (!crowdAgent(nav(), crowdIndex_)) return;
    const dtCrowdAgentParams params = crowdAgentParams(radius_, height_, stopped_ ? 0.0f : speed_, acceleration_);
    navigation_->impl().crowd->updateAgentParameters(crowdIndex_, &params);
}

void NavMeshAgent::setSpeed(float metresPerSecond) {
    speed_ = metresPerSecond;
    applyParameters();
}
void NavMeshAgent::setAcceleration(float metresPerSecondSquared) {
    acceleration_ = metresPerSecondSquared;
    applyParameters();
}
void NavMeshAgent::setRadius(float metres) {
    radius_ = metres;
    applyParameters();
}
void NavMeshAgent::setHeight(float metres) {
    height_ = metres;
    applyParameters();
}
void NavMeshAgent::setStopped(bool stopped) {
    stopped_ = stopped;
    applyParameters();
}

bool NavMeshAgent::setDestination(const Vector3& target) {
    if (!isOnNavMesh()) return false;
    NavigationWorld::Impl& nav = navigation_->impl();
    Vector3 onMesh;
    const dtPolyRef ref = nav.mesh->nearestPoly(target, NavMesh::kQueryHalfExtents, onMesh);
    if (ref == 0 || !nav.crowd->requestMoveTarget(crowdIndex_, ref, dtVec(onMesh))) return false;
    destination_ = onMesh;
    hasDestination_ = true;
    arrived_ = finalApproach_ = false;
    return true;
}

void NavMeshAgent::resetPath() {
    if (crowdAgent(nav(), crowdIndex_)) navigation_->impl().crowd->resetMoveTarget(crowdIndex_);
    hasDestination_ = arrived_ = finalApproach_ = false;
}

bool NavMeshAgent::warp(const Vector3& position) {
    hasDestination_ = arrived_ = finalApproach_ = false;
    if (!navigation_) return false;
    offMeshReported_ = false;  // a new placement earns its own report
    transform().setPosition(position);
    return place(position);
}

bool NavMeshAgent::isOnNavMesh() const {
    const dtCrowdAgent* a = crowdAgent(nav(), crowdIndex_);
    return a && a->active && a->state != DT_CROWDAGENT_STATE_INVALID;
}

bool NavMeshAgent::pathPending() const {
    const dtCrowdAgent* a = crowdAgent(nav(), crowdIndex_);
    return a && hasDestination_ && !arrived_ && !finalApproach_ && isPending(a->targetState);
}

// Once the agent steers the last stretch itself or has halted, the crowd holds no target any more,
// but the path is still the agent's.
bool NavMeshAgent::hasPath() const {
    const dtCrowdAgent* a = crowdAgent(nav(), crowdIndex_);
    if (!a || !hasDestination_) return false;
    return arrived_ || finalApproach_ ||
           (a->targetState == DT_CROWDAGENT_TARGET_VALID && a->corridor.getPathCount() > 0);
}

float NavMeshAgent::remainingDistance() const {
    if (!hasDestination_) return 0.0f;
    if (!hasPath()) return std::numeric_limits<float>::infinity();
    return arrived_ || finalApproach_ ? groundDistanceToDestination() : pathDistance(false);
}

float NavMeshAgent::groundDistanceToDestination() const {
    const Vector3 p = nextPosition();
    return std::hypot(destination_.x - p.x, destination_.z - p.z);
}

// Along the corridor's corners. The crowd keeps only the next few; unless they reach the end,
// the cached sum is a lower bound and the full walk asks Detour for the rest.
float NavMeshAgent::pathDistance(bool cachedCornersOnly) const {
    dtCrowdAgent* a = crowdAgent(nav(), crowdIndex_);
    const bool cachedReachEnd = a->ncorners > 0 && (a->cornerFlags[a->ncorners - 1] & DT_STRAIGHTPATH_END);
    if (cachedCornersOnly || cachedReachEnd) return cornerDistance(a->npos, a->cornerVerts, a->ncorners);
    float corners[3 * kMaxRemainingCorners];
    unsigned char flags[kMaxRemainingCorners];
    dtPolyRef polys[kMaxRemainingCorners];
    const NavMesh& mesh = *navigation_->impl().mesh;
    const int count =
        a->corridor.findCorners(corners, flags, polys, kMaxRemainingCorners, mesh.query(), &mesh.filter());
    float total = cornerDistance(a->npos, corners, count);
    if (count == 0 || !(flags[count - 1] & DT_STRAIGHTPATH_END))
        total += Vector3::distance(count ? fromDt(&corners[3 * (count - 1)]) : fromDt(a->npos),
                                   fromDt(a->corridor.getTarget()));
    return total;
}

bool NavMeshAgent::withinStoppingDistance() const {
    const float stop = std::max(stoppingDistance_, kArrivalTolerance);
    if (finalApproach_) return groundDistanceToDestination() <= stop;
    return pathDistance(true) <= stop && pathDistance(false) <= stop;
}

Vector3 NavMeshAgent::velocity() const {
    const dtCrowdAgent* a = crowdAgent(nav(), crowdIndex_);
    return a ? fromDt(a->vel) : Vector3::zero();
}

Vector3 NavMeshAgent::desiredVelocity() const {
    const dtCrowdAgent* a = crowdAgent(nav(), crowdIndex_);
    return a ? fromDt(a->dvel) : Vector3::zero();
}

Vector3 NavMeshAgent::nextPosition() const {
    const dtCrowdAgent* a = crowdAgent(nav(), crowdIndex_);
    return a ? fromDt(a->npos) : transform().position();
}

void NavMeshAgent::beforeCrowdStep(float deltaTime) {
    followMovedTransform();
    if (!crowdAgent(nav(), crowdIndex_) || !hasDestination_ || arrived_) return;
    if (!finalApproach_ && startsFinalApproach(deltaTime)) finalApproach_ = true;
    if (finalApproach_) steerFinalApproach(deltaTime);
}

// Code that sets the position of an agent's object means the agent to be there now, on the mesh
// or (once reported) off it.
void NavMeshAgent::followMovedTransform() {
    if (!updatePosition_) return;
    const Vector3 position = transform().position();
    if (Vector3::distance(position, seatedAt_) <= kMovedByCodeDistance) return;
    const bool resume = hasDestination_;
    const Vector3 destination = destination_;
    hasDestination_ = arrived_ = false;
    if (place(position) && resume) setDestination(destination);
}

// The crowd slows every agent down within two radii of its goal and never quite arrives; the
// agent takes over before that, once the destination is the next corner and in braking range.
bool NavMeshAgent::startsFinalApproach(float deltaTime) const {
    const dtCrowdAgent* a = crowdAgent(nav(), crowdIndex_);
    if (a->targetState != DT_CROWDAGENT_TARGET_VALID || a->ncorners != 1 || !(a->cornerFlags[0] & DT_STRAIGHTPATH_END))
        return false;
    const float brakingDistance =
        autoBraking_ && acceleration_ > 0.0f ? speed_ * speed_ / (2.0f * acceleration_) : 0.0f;
    const float range = std::max(2.0f * a->params.radius, brakingDistance + stoppingDistance_) + speed_ * deltaTime;
    return groundDistanceToDestination() <= range;
}

// Straight at the destination; the speed never carries the agent past the stopping point in one step.
void NavMeshAgent::steerFinalApproach(float deltaTime) {
    const Vector3 p = nextPosition();
    const Vector3 toGoal{destination_.x - p.x, 0.0f, destination_.z - p.z};
    const float distance = toGoal.magnitude();
    const float left = std::max(distance - stoppingDistance_, 0.0f);
    float speed = stopped_ ? 0.0f : std::min(speed_, left / deltaTime);
    if (autoBraking_) speed = std::min(speed, std::sqrt(2.0f * std::max(acceleration_, 0.0f) * left));
    const Vector3 velocity = distance > 1e-6f ? toGoal * (speed / distance) : Vector3::zero();
    navigation_->impl().crowd->requestMoveVelocity(crowdIndex_, dtVec(velocity));
}

// A halted agent drops its crowd target, so the crowd stops planning for it; it still stands
// in the crowd, and others steer around it.
void NavMeshAgent::halt() {
    arrived_ = true;
    finalApproach_ = false;
    navigation_->impl().crowd->resetMoveTarget(crowdIndex_);
    dtCrowdAgent* a = crowdAgent(nav(), crowdIndex_);
    std::fill_n(a->vel, 3, 0.0f);
    std::fill_n(a->nvel, 3, 0.0f);
}

void NavMeshAgent::afterCrowdStep(float deltaTime) {
    dtCrowdAgent* a = crowdAgent(nav(), crowdIndex_);
    if (!a) return;
    if (a->state == DT_CROWDAGENT_STATE_INVALID) {  // its polygon went away under it
        leaveCrowd();
        reportOffMesh();
        return;
    }
    const bool following = finalApproach_ || a->targetState == DT_CROWDAGENT_TARGET_VALID;
    if (hasDestination_ && !arrived_ && following && withinStoppingDistance()) halt();
    if (updatePosition_) {
        // Remembered as written: reading the transform back would rebuild its matrix for nothing.
        seatedAt_ = fromDt(a->npos);
        transform().setPosition(seatedAt_);
    }
    if (updateRotation_) {
        const Vector3 heading{a->vel[0], 0.0f, a->vel[2]};
        if (heading.sqrMagnitude() > 1e-4f)
            transform().setRotation(Quaternion::rotateTowards(transform().rotation(), Quaternion::lookRotation(heading),
                                                              angularSpeed_ * deltaTime));
    }
}

}  // namespace engine
