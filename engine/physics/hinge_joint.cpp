/*
 * Builds a Bullet hinge from the joint frames, with optional limits in degrees; setLimits stores
 * all three values before its one settingsChanged call.
 */
#include "engine/physics/hinge_joint.h"

#include "engine/physics/internal/bullet_world.h"

namespace engine {

using namespace physics_detail;

void HingeJoint::setLimits(bool use, float minDegrees, float maxDegrees) {
    useLimits_ = use;
    minAngle_ = minDegrees;
    maxAngle_ = maxDegrees;
    settingsChanged();
}

std::unique_ptr<Constraint> HingeJoint::buildConstraint(const JointFrames& f) const {
    // Bullet's hinge turns about the frame's Z axis; ours puts the axis on X.
    const btTransform toZ(btQuaternion(btVector3(0, 1, 0), -SIMD_HALF_PI));
    // Both frames get the same turn, so they keep their relation to each other. Without a second
    // body the hinge is fixed to the world.
    std::unique_ptr<btHingeConstraint> hinge =
        f.b ? std::make_unique<btHingeConstraint>(*f.a, *f.b, f.inA * toZ, f.inB * toZ)
            : std::make_unique<btHingeConstraint>(*f.a, f.inA * toZ);
    // Bullet's hinge starts without limits, so skipping this call leaves it turning freely.
    if (useLimits_) hinge->setLimit(minAngle_ * SIMD_RADS_PER_DEG, maxAngle_ * SIMD_RADS_PER_DEG);
    auto c = std::make_unique<Constraint>();
    c->constraint = std::move(hinge);
    return c;
}

void HingeJoint::describe(TypeBuilder<HingeJoint>& b) {
    b.inherit<ConstraintJoint>()
        .field("useLimits", &HingeJoint::useLimits_)
        .field("minAngle", &HingeJoint::minAngle_)
        .field("maxAngle", &HingeJoint::maxAngle_);
}

}  // namespace engine
