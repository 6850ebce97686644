/*
 * Stores a spring's settings and joins or leaves the current physics world as the component is
 * switched on and off; without a world, both do nothing.
 */
#include "engine/physics/spring_joint.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/physics/internal/bullet_world.h"

namespace engine {

// Keeps 0 <= min <= max by raising values, so the order of the two lines matters: (-1, 2) becomes
// (0, 2) and (3, 1) becomes (3, 3).
void SpringJoint::setDistanceRange(float minDistance, float maxDistance) {
    minDistance_ = std::max(minDistance, 0.0f);
    maxDistance_ = std::max(maxDistance, minDistance_);
}

void SpringJoint::onEnable() {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->impl().attach(*this);
}

void SpringJoint::onDisable() {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->impl().detach(*this);
}

void SpringJoint::describe(TypeBuilder<SpringJoint>& b) {
    b.field("connectedBody", &SpringJoint::connectedBody_)
        .field("anchor", &SpringJoint::anchor_)
        .field("connectedAnchor", &SpringJoint::connectedAnchor_)
        .field("spring", &SpringJoint::spring_)
        .field("damper", &SpringJoint::damper_)
        .field("minDistance", &SpringJoint::minDistance_)
        .field("maxDistance", &SpringJoint::maxDistance_);
}

}  // namespace engine
