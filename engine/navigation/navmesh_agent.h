#pragma once
#include "engine/core/component.h"
#include "engine/math/vector3.h"
#include "engine/navigation/navigation_world.h"

namespace engine {

// An object that walks the navigation mesh, steered by the NavigationWorld's crowd.
// It joins the crowd when enabled; placed off the mesh, it says so once in the log and
// isOnNavMesh() reads false until a warp or a move of its transform puts it on. Moving its
// transform by code re-seats it there, as a warp that keeps the destination. The last straight
// stretch to the destination is steered here: with auto-braking it slows down to stop there,
// without it keeps its speed to the end. Arrived, it halts and stands in the crowd (others steer
// around it) while hasPath() and remainingDistance() still describe the path it finished.
class NavMeshAgent : public Component {
public:
    static void describe(TypeBuilder<NavMeshAgent>& t);

    float speed() const { return speed_; }
    void setSpeed(float metresPerSecond);
    float acceleration() const { return acceleration_; }
    void setAcceleration(float metresPerSecondSquared);
    float angularSpeed() const { return angularSpeed_; }
    void setAngularSpeed(float degreesPerSecond) { angularSpeed_ = degreesPerSecond; }
    float stoppingDistance() const { return stoppingDistance_; }
    void setStoppingDistance(float metres) { stoppingDistance_ = metres; }
    float radius() const { return radius_; }
    void setRadius(float metres);
    float height() const { return height_; }
    void setHeight(float metres);
    bool autoBraking() const { return autoBraking_; }
    void setAutoBraking(bool on) { autoBraking_ = on; }
    bool updateRotation() const { return updateRotation_; }
    void setUpdateRotation(bool on) { updateRotation_ = on; }
    bool updatePosition() const { return updatePosition_; }
    void setUpdatePosition(bool on) { updatePosition_ = on; }

    // False when the agent or the target is off the mesh; the path itself is found over the next frames.
    bool setDestination(const Vector3& target);
    Vector3 destination() const { return destination_; }  // the target as snapped onto the mesh
    // Along the path; infinite while the path is pending, 0 with no destination.
    float remainingDistance() const;
    bool pathPending() const;
    bool hasPath() const;
    bool isStopped() const { return stopped_; }
    void setStopped(bool stopped);
    Vector3 velocity() const;
    Vector3 desiredVelocity() const;
    // Where the crowd has put the agent, whether or not it writes the transform.
    Vector3 nextPosition() const;
    // Moves the agent (and its transform) to the mesh point nearest `position`, dropping its path.
    bool warp(const Vector3& position);
    bool isOnNavMesh() const;
    void resetPath();

    void onEnable() override;
    void onDisable() override;

private:
    friend class NavigationWorld;

    NavigationWorld::Impl* nav() const;
    bool place(const Vector3& position);
    void leaveCrowd();
    void applyParameters();
    void beforeCrowdStep(float deltaTime);
    void afterCrowdStep(float deltaTime);
    void followMovedTransform();
    bool startsFinalApproach(float deltaTime) const;
    void steerFinalApproach(float deltaTime);
    void halt();
    float groundDistanceToDestination() const;
    bool withinStoppingDistance() const;
    float pathDistance(bool cachedCornersOnly) const;
    void reportOffMesh();

    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    float angularSpeed_ = 120.0f;
    float stoppingDistance_ = 0.0f;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    bool autoBraking_ = true;
    bool updateRotation_ = true;
    bool updatePosition_ = true;

    NavigationWorld* navigation_ = nullptr;
    int crowdIndex_ = -1;
    Vector3 destination_;
    bool hasDestination_ = false;
    bool arrived_ = false;        // halted at the destination; the crowd has no target
    bool finalApproach_ = false;  // on the last stretch, moved by velocity requests
    Vector3 seatedAt_;            // where the agent last put its transform
    bool stopped_ = false;
    bool offMeshReported_ = false;
};

}  // namespace engine
