#pragma once
#include <memory>

#include "engine/core/component.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/physics_world.h"

namespace engine {

namespace physics_detail {
struct BodyState;
}

// A simulated body made of the colliders on its object and on children without a body of their own.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void setMass(float mass);
    // Per second, any value of 0 or more.
    float drag() const { return drag_; }
    void setDrag(float drag) { drag_ = drag < 0 ? 0 : drag; }
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float drag) { angularDrag_ = drag < 0 ? 0 : drag; }
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void setMaxAngularVelocity(float radiansPerSecond) { maxAngularVelocity_ = radiansPerSecond; }
    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool use);
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool kinematic);
    void setFreezeRotation(bool x, bool y, bool z);
    bool freezeRotationX() const { return freezeRotationX_; }
    bool freezeRotationY() const { return freezeRotationY_; }
    bool freezeRotationZ() const { return freezeRotationZ_; }

    Vector3 velocity() const;
    void setVelocity(const Vector3& v);
    Vector3 angularVelocity() const;  // radians per second
    void setAngularVelocity(const Vector3& w);
    Vector3 position() const;
    // Bodies are built around their object's origin: that is where their mass is centred.
    Vector3 worldCenterOfMass() const;

    // An interpolating body is shown between its last two physics poses by the time left over
    // after the frame's steps, so a fast body moves smoothly when frames and steps do not line up.
    // Its transform then trails the simulation by up to one step; moving it by hand still teleports it.
    bool interpolate() const { return interpolate_; }
    void setInterpolate(bool interpolate) { interpolate_ = interpolate; }

    void addForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void addForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode = ForceMode::Force);
    void addTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void addRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    // Falls off linearly to nothing at `radius`; the upwards modifier lowers the centre to lift more.
    void addExplosionForce(float force, const Vector3& centre, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    // Kinetic energy per kilogram (half the squared speed) under which the body may fall asleep after
    // a while at rest; 0 keeps it awake unless put to sleep by hand.
    float sleepThreshold() const { return sleepThreshold_; }
    void setSleepThreshold(float threshold);
    void sleep();
    bool isSleeping() const;
    void wakeUp();

    // Kinematic bodies reach these poses in the next step, carrying what rests on them.
    void movePosition(const Vector3& position);
    void moveRotation(const Quaternion& rotation);

    void onEnable() override;
    void onDisable() override;
    static void describe(TypeBuilder<Rigidbody>& b);

    // The physics service's own bookkeeping; null while the body is out of the world.
    physics_detail::BodyState* bodyState() const { return state_.get(); }

private:
    friend struct PhysicsWorld::Impl;
    template <class T>
    friend class TypeBuilder;

    void applyImpulse(const Vector3& impulse, const Vector3* worldPoint);
    void settingsChanged();
    void applySleepThreshold();

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = 7;
    float sleepThreshold_ = 0.32f;  // Bullet's own 0.8 m/s
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool freezeRotationX_ = false;
    bool freezeRotationY_ = false;
    bool freezeRotationZ_ = false;
    bool interpolate_ = false;
    Vector3 velocity_;  // kept while the body is out of the world
    Vector3 angularVelocity_;
    std::unique_ptr<physics_detail::BodyState> state_;
    std::unique_ptr<physics_detail::BodyState> parked_;  // while switched off, rebuilt in place by the next enable
};

}  // namespace engine
