/*
 * Builds a Bullet cone-twist constraint from the joint frames, the swing axis and three limits in
 * degrees; the setters store their values, then call settingsChanged.
 */
#include "engine/physics/character_joint.h"

#include "engine/physics/internal/bullet_world.h"

namespace engine {

using namespace physics_detail;

void CharacterJoint::setSwingAxis(const Vector3& a) {
    swingAxis_ = a;
    settingsChanged();
}

void CharacterJoint::setLimits(float swing1Degrees, float swing2Degrees, float twistDegrees) {
    swing1Limit_ = swing1Degrees;
    swing2Limit_ = swing2Degrees;
    twistLimit_ = twistDegrees;
    settingsChanged();
}

std::unique_ptr<Constraint> CharacterJoint::buildConstraint(const JointFrames& f) const {
    // The cone-twist frame twists about X; turn it so its Y follows our swing axis.
    const btVector3 inA = f.inA.getBasis().transpose() * toBt(swingAxis_);
    // A swing axis of (0, 0, 1) in the frame gives atan2(1, 0), a quarter turn that carries Y onto
    // Z. An axis parallel to X has no direction across it, so the frame stays unturned.
    btTransform turn = btTransform::getIdentity();
    if (btVector3(0, inA.y(), inA.z()).length2() > 1e-8f)
        turn.setRotation(btQuaternion(btVector3(1, 0, 0), btAtan2(inA.z(), inA.y())));
    // Both frames get the same turn, since turning only one would add a twist between them.
    // Without a second body the joint holds to the world.
    std::unique_ptr<btConeTwistConstraint> joint =
        f.b ? std::make_unique<btConeTwistConstraint>(*f.a, *f.b, f.inA * turn, f.inB * turn)
            : std::make_unique<btConeTwistConstraint>(*f.a, f.inA * turn);
    joint->setLimit(swing1Limit_ * SIMD_RADS_PER_DEG, swing2Limit_ * SIMD_RADS_PER_DEG, twistLimit_ * SIMD_RADS_PER_DEG);
    auto c = std::make_unique<Constraint>();
    c->constraint = std::move(joint);
    return c;
}

void CharacterJoint::describe(TypeBuilder<CharacterJoint>& b) {
    b.inherit<ConstraintJoint>()
        .field("swingAxis", &CharacterJoint::swingAxis_)
        .field("swing1Limit", &CharacterJoint::swing1Limit_)
        .field("swing2Limit", &CharacterJoint::swing2Limit_)
        .field("twistLimit", &CharacterJoint::twistLimit_);
}

}  // namespace engine
