/*
 * Keeps a body's settings and passes changes on to its Bullet body, reached through state_ while
 * it is in the world. Enabling attaches it to the current physics world and disabling detaches it.
 * In between, mass, gravity, kinematic and freeze changes rebuild the body, while velocity, force
 * and sleep calls act on it directly. Without state_, readers fall back on stored fields or the
 * transform, and forces are dropped.
 */
#include "engine/physics/rigidbody.h"

#include <cmath>

#include "engine/physics/internal/bullet_world.h"

namespace engine {

using namespace physics_detail;

Rigidbody::Rigidbody() = default;

// Defined here, where BodyState is complete, because the header only declares it and unique_ptr
// needs the full type to delete it.
Rigidbody::~Rigidbody() {
    if (state_ && currentImpl()) currentImpl()->detach(*this);
}

void Rigidbody::onEnable() {
    if (currentImpl()) currentImpl()->attach(*this);
}

void Rigidbody::onDisable() {
    if (currentImpl()) currentImpl()->detach(*this);
}

// Out of the world the new value just stays in its field. In the world every call rebuilds the
// body, including calls from setMass and setFreezeRotation that repeat the old value.
void Rigidbody::settingsChanged() {
    if (state_ && currentImpl()) currentImpl()->rebuildBody(*this);
}

void Rigidbody::setMass(float mass) {
    mass_ = mass;
    settingsChanged();
}

void Rigidbody::setUseGravity(bool use) {
    if (useGravity_ == use) return;  // the walker says it every step: a rebuild takes the body out of the world
    useGravity_ = use;
    settingsChanged();
}

void Rigidbody::setIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) return;
    isKinematic_ = kinematic;
    settingsChanged();
}

void Rigidbody::setFreezeRotation(bool x, bool y, bool z) {
    freezeRotationX_ = x;
    freezeRotationY_ = y;
    freezeRotationZ_ = z;
    settingsChanged();
}

Vector3 Rigidbody::velocity() const { return state_ ? fromBt(state_->body->getLinearVelocity()) : velocity_; }

void Rigidbody::setVelocity(const Vector3& v) {
    // Stored even when the live body is left alone, as it is for a kinematic body.
    velocity_ = v;
    if (!state_ || isKinematic_) return;
    state_->body->setLinearVelocity(toBt(v));
    // Bullet does not move a sleeping body, even one given a new velocity, so it has to be woken.
    state_->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return state_ ? fromBt(state_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vector3& w) {
    angularVelocity_ = w;
    if (!state_ || isKinematic_) return;
    state_->body->setAngularVelocity(toBt(w));
    state_->body->activate(true);
}

// Reads the simulated pose, which an interpolating body's transform trails.
Vector3 Rigidbody::position() const {
    return state_ ? fromBt(state_->body->getWorldTransform().getOrigin()) : transform().position();
}

Vector3 Rigidbody::worldCenterOfMass() const {
    return state_ ? fromBt(state_->body->getCenterOfMassPosition()) : transform().position();
}

// The caller must make sure the body is in the world: state_ is used unchecked. A null worldPoint
// pushes through the centre of mass and adds no spin.
void Rigidbody::applyImpulse(const Vector3& impulse, const Vector3* worldPoint) {
    btRigidBody& body = *state_->body;
    if (worldPoint)
        body.applyImpulse(toBt(impulse), toBt(*worldPoint) - body.getCenterOfMassPosition());
    else
        body.applyCentralImpulse(toBt(impulse));
    body.activate(true);
}

void Rigidbody::addForce(const Vector3& force, ForceMode mode) {
    if (!state_ || isKinematic_) return;
    btRigidBody& body = *state_->body;
    // Bullet keeps the inverse mass, 0 for a body that forces cannot move; the two scaled modes
    // then add nothing. At mass 2, an acceleration of 3 becomes a force of 6, and a velocity
    // change of 3 an impulse of 6.
    const float mass = body.getInvMass() > 0 ? 1.0f / body.getInvMass() : 0.0f;
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(toBt(force));
            break;
        case ForceMode::Acceleration:
            body.applyCentralForce(toBt(force * mass));
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(toBt(force));
            break;
        case ForceMode::VelocityChange:
            body.applyCentralImpulse(toBt(force * mass));
            break;
    }
    body.activate(true);
}

void Rigidbody::addForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
    if (!state_ || isKinematic_) return;
    btRigidBody& body = *state_->body;
    // Bullet wants the point relative to the centre of mass, in world axes.
    const btVector3 arm = toBt(worldPoint) - body.getCenterOfMassPosition();
    const float mass = body.getInvMass() > 0 ? 1.0f / body.getInvMass() : 0.0f;
    switch (mode) {
        case ForceMode::Force:
            body.applyForce(toBt(force), arm);
            break;
        case ForceMode::Acceleration:
            body.applyForce(toBt(force * mass), arm);
            break;
        case ForceMode::Impulse:
            body.applyImpulse(toBt(force), arm);
            break;
        case ForceMode::VelocityChange:
            body.applyImpulse(toBt(force * mass), arm);
            break;
    }
    body.activate(true);
}

void Rigidbody::addTorque(const Vector3& torque, ForceMode mode) {
    if (!state_ || isKinematic_) return;
    btRigidBody& body = *state_->body;
    const btVector3 t = toBt(torque);
    // Acceleration and velocity change ignore the inertia: scale by it in world space.
    const btMatrix3x3 inertiaWorld = body.getInvInertiaTensorWorld().inverse();
    // A near-zero inverse inertia gives no usable inertia to scale by, so the two scaled modes do
    // nothing then.
    const bool massless = body.getInvInertiaDiagLocal().fuzzyZero();
    switch (mode) {
        case ForceMode::Force:
            body.applyTorque(t);
            break;
        case ForceMode::Acceleration:
            if (!massless) body.applyTorque(inertiaWorld * t);
            break;
        case ForceMode::Impulse:
            body.applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            if (!massless) body.applyTorqueImpulse(inertiaWorld * t);
            break;
    }
    body.activate(true);
}

void Rigidbody::addRelativeTorque(const Vector3& torque, ForceMode mode) {
    addTorque(transform().transformDirection(torque), mode);
}

void Rigidbody::addExplosionForce(float force, const Vector3& centre, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!state_ || isKinematic_) return;
    const Vector3 from = centre - Vector3::up() * upwardsModifier;
    const Vector3 at = position();
    const Vector3 offset = at - from;
    // Measured from the real centre, while the direction comes from the lowered one, so the
    // upwards modifier turns the push without weakening it. Force 100, radius 10 and distance 4
    // give 60; a radius of 0 or less gives full force at any distance.
    const float distance = Vector3::distance(at, centre);
    if (radius > 0 && distance > radius) return;
    const float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
    // A body right on the lowered centre has no direction to normalize, so it goes straight up.
    const Vector3 dir = offset.sqrMagnitude() > 1e-8f ? offset.normalized() : Vector3::up();
    addForce(dir * (force * falloff), mode);
}

void Rigidbody::setSleepThreshold(float threshold) {
    sleepThreshold_ = threshold < 0 ? 0 : threshold;
    if (!state_ || isKinematic_) return;
    applySleepThreshold();
    state_->body->activate(true);
}

void Rigidbody::applySleepThreshold() {
    // Bullet's thresholds are speeds, its angular one 1.25 times the linear one by default.
    const float speed = std::sqrt(2 * sleepThreshold_);
    state_->body->setSleepingThresholds(speed, speed * 1.25f);
}

void Rigidbody::sleep() {
    if (!state_ || isKinematic_) return;
    btRigidBody& body = *state_->body;
    // Stopped first, so that waking does not resume the old motion.
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.setActivationState(ISLAND_SLEEPING);
}

bool Rigidbody::isSleeping() const { return state_ && !state_->body->isActive(); }

void Rigidbody::wakeUp() {
    if (state_) state_->body->activate(true);
}

void Rigidbody::movePosition(const Vector3& p) {
    if (!state_) {
        transform().setPosition(p);
        return;
    }
    // The first move starts from the transform's pose, so setting only a position keeps the
    // rotation. While hasMove stays set, a moveRotation changes its own half and keeps this
    // position.
    if (!state_->hasMove) state_->move = poseOf(transform());
    state_->move.setOrigin(toBt(p));
    state_->hasMove = true;
}

void Rigidbody::moveRotation(const Quaternion& r) {
    if (!state_) {
        transform().setRotation(r);
        return;
    }
    if (!state_->hasMove) state_->move = poseOf(transform());
    state_->move.setRotation(toBt(r));
    state_->hasMove = true;
}

void Rigidbody::describe(TypeBuilder<Rigidbody>& b) {
    b.field("mass", &Rigidbody::mass_)
        .field("drag", &Rigidbody::drag_)
        .field("angularDrag", &Rigidbody::angularDrag_)
        .field("useGravity", &Rigidbody::useGravity_)
        .field("isKinematic", &Rigidbody::isKinematic_)
        .field("freezeRotationX", &Rigidbody::freezeRotationX_)
        .field("freezeRotationY", &Rigidbody::freezeRotationY_)
        .field("freezeRotationZ", &Rigidbody::freezeRotationZ_)
        .field("maxAngularVelocity", &Rigidbody::maxAngularVelocity_)
        .field("sleepThreshold", &Rigidbody::sleepThreshold_)
        .field("interpolate", &Rigidbody::interpolate_);
}

}  // namespace engine
