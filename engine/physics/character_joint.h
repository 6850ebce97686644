#pragma once
#include "engine/physics/constraint_joint.h"

namespace engine {

// A ragdoll limb joint: swings in a cone around the axis and twists about it, within limits in degrees.
class CharacterJoint : public ConstraintJoint {
public:
    Vector3 swingAxis() const { return swingAxis_; }
    void setSwingAxis(const Vector3& a);
    float swing1Limit() const { return swing1Limit_; }
    float swing2Limit() const { return swing2Limit_; }
    float twistLimit() const { return twistLimit_; }
    void setLimits(float swing1Degrees, float swing2Degrees, float twistDegrees);

    std::unique_ptr<physics_detail::Constraint> buildConstraint(const physics_detail::JointFrames& f) const override;
    static void describe(TypeBuilder<CharacterJoint>& b);

private:
    template <class T>
    friend class TypeBuilder;
    Vector3 swingAxis_ = Vector3::up();
    float swing1Limit_ = 40;
    float swing2Limit_ = 40;
    float twistLimit_ = 20;
};

}  // namespace engine
