/*
 * Ties a collider to the current physics world, which is told when it is enabled, disabled or
 * reshaped. What that world keeps for it hangs on state_, which the body lookup and the bounds
 * read. With no current world these notices do nothing.
 */
#include "engine/physics/collider.h"

#include "engine/core/object.h"
#include "engine/physics/internal/bullet_world.h"

namespace engine {

using namespace physics_detail;

Collider::Collider() = default;

Collider::~Collider() {
    // The world lists its colliders by raw pointer, so one that still has state must leave before
    // it is gone.
    if (state_ && currentImpl()) currentImpl()->detach(*this);
}

void Collider::setIsTrigger(bool trigger) {
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    shapeChanged();
}

void Collider::setMaterial(const PhysicMaterial& m) {
    friction_ = m.friction;
    bounciness_ = m.bounciness;
    frictionCombine_ = m.frictionCombine;
    bounceCombine_ = m.bounceCombine;
}

Rigidbody* Collider::attachedRigidbody() const { return state_ ? state_->entry.body : nullptr; }

Bounds Collider::bounds() const {
    if (!state_) return {transform().position(), {}};
    // The pose carries position and rotation only, because the scale is already in the shape. The
    // offset is applied on the right, so it turns with the object.
    btTransform pose = poseOf(transform()) * state_->shape->offset;
    btVector3 lo, hi;
    state_->shape->shape->getAabb(pose, lo, hi);
    return Bounds::fromMinMax(fromBt(lo), fromBt(hi));
}

void Collider::onEnable() {
    if (currentImpl()) currentImpl()->attach(*this);
}

void Collider::onDisable() {
    if (currentImpl()) currentImpl()->detach(*this);
}

void Collider::shapeChanged() {
    if (currentImpl()) currentImpl()->reshape(*this);
}

void Collider::describe(TypeBuilder<Collider>& b) {
    b.field("isTrigger", &Collider::isTrigger_)
        .field("friction", &Collider::friction_)
        .field("bounciness", &Collider::bounciness_)
        .field("frictionCombine", &Collider::frictionCombine_)
        .field("bounceCombine", &Collider::bounceCombine_);
}

}  // namespace engine
