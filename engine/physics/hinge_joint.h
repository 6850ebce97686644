/*
 * Adds an optional angle range to the constraint joint, kept as plain settings until
 * buildConstraint() makes the Bullet hinge.
 */
#pragma once
#include "engine/physics/constraint_joint.h"

namespace engine {

// Turns about one axis, optionally between two angles in degrees.
class HingeJoint : public ConstraintJoint {
public:
    bool useLimits() const { return useLimits_; }
    float minAngle() const { return minAngle_; }
    float maxAngle() const { return maxAngle_; }
    void setLimits(bool use, float minDegrees, float maxDegrees);

    std::unique_ptr<physics_detail::Constraint> buildConstraint(const physics_detail::JointFrames& f) const override;
    static void describe(TypeBuilder<HingeJoint>& b);

private:
    template <class T>
    friend class TypeBuilder;
    // While this is false the two angles are still kept, but they do not reach the hinge.
    bool useLimits_ = false;
    float minAngle_ = -90;
    float maxAngle_ = 90;
};

}  // namespace engine
