#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace physics_detail {
struct JointFrames;
struct JointState;
struct Constraint;
}  // namespace physics_detail

// A joint the solver enforces, between this object's body and the connected body
// (or the world where there is none). Rebuilt when either body leaves or rejoins the world.
class ConstraintJoint : public Component {
public:
    ConstraintJoint();
    ~ConstraintJoint() override;

    Rigidbody* connectedBody() const { return connectedBody_.get(); }
    void connect(Rigidbody* body);
    void disconnect() { connect(nullptr); }
    Vector3 anchor() const { return anchor_; }  // in this object's space
    void setAnchor(const Vector3& a);
    Vector3 axis() const { return axis_; }  // the hinge or twist axis, in this object's space
    void setAxis(const Vector3& a);

    void onEnable() override;
    void onDisable() override;
    static void describe(TypeBuilder<ConstraintJoint>& b);

    virtual std::unique_ptr<physics_detail::Constraint> buildConstraint(const physics_detail::JointFrames& f) const = 0;

protected:
    void settingsChanged();

private:
    friend struct PhysicsWorld::Impl;
    template <class T>
    friend class TypeBuilder;

    Ref<Rigidbody> connectedBody_;
    Vector3 anchor_;
    Vector3 axis_ = Vector3::right();
    std::unique_ptr<physics_detail::JointState> state_;
};

}  // namespace engine
