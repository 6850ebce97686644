#include "engine/physics/constraint_joint.h"

#include "engine/core/object.h"
#include "engine/physics/internal/bullet_world.h"

namespace engine {

namespace {
PhysicsWorld::Impl* impl() {
    PhysicsWorld* w = PhysicsWorld::current();
    return w ? &w->impl() : nullptr;
}
}  // namespace

ConstraintJoint::ConstraintJoint() = default;

ConstraintJoint::~ConstraintJoint() {
    if (state_ && impl()) impl()->detach(*this);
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
    if (state_ && impl()) impl()->dropJoint(*this);
}

void ConstraintJoint::onEnable() {
    if (impl()) impl()->attach(*this);
}

void ConstraintJoint::onDisable() {
    if (impl()) impl()->detach(*this);
}

void ConstraintJoint::describe(TypeBuilder<ConstraintJoint>& b) {
    b.field("connectedBody", &ConstraintJoint::connectedBody_)
        .field("anchor", &ConstraintJoint::anchor_)
        .field("axis", &ConstraintJoint::axis_);
}

}  // namespace engine
