/*
 * Keeps a joint's settings and its membership in the current physics world. The setters store a
 * value and end in settingsChanged(), which drops the built constraint so that buildConstraint()
 * of the subclass can make a new one.
 */
#include "engine/physics/constraint_joint.h"

#include "engine/core/object.h"
#include "engine/physics/internal/bullet_world.h"

namespace engine {

ConstraintJoint::ConstraintJoint() = default;

ConstraintJoint::~ConstraintJoint() {
    // The world lists its joints by raw pointer, so one that still has state must leave before it
    // is gone.
    if (state_ && currentImpl()) currentImpl()->detach(*this);
}

void ConstraintJoint::connect(Rigidbody* body) {
    connectedBody_ = body;
    settingsChanged();
}

void ConstraintJoint::setAnchor(const Vector3& a) {
    anchor_ = a;
    settingsChanged();
}

void ConstraintJoint::setAxis(const Vector3& a) {
    axis_ = a;
    settingsChanged();
}

// The next step builds it again from the current poses.
void ConstraintJoint::settingsChanged() {
    if (state_ && currentImpl()) currentImpl()->dropJoint(*this);
}

void ConstraintJoint::onEnable() {
    if (currentImpl()) currentImpl()->attach(*this);
}

void ConstraintJoint::onDisable() {
    if (currentImpl()) currentImpl()->detach(*this);
}

void ConstraintJoint::describe(TypeBuilder<ConstraintJoint>& b) {
    b.field("connectedBody", &ConstraintJoint::connectedBody_)
        .field("anchor", &ConstraintJoint::anchor_)
        .field("axis", &ConstraintJoint::axis_);
}

}  // namespace engine
