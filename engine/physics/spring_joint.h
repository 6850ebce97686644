#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

// Pulls this object's body towards the connected body (or, with none, a point in world space)
// whenever the anchors are further apart than maxDistance or closer than minDistance.
class SpringJoint : public Component {
public:
    Rigidbody* connectedBody() const { return connectedBody_.get(); }
    void connect(Rigidbody* body) { connectedBody_ = body; }
    void disconnect() { connectedBody_.reset(); }
    Vector3 anchor() const { return anchor_; }  // in this object's space
    void setAnchor(const Vector3& a) { anchor_ = a; }
    Vector3 connectedAnchor() const { return connectedAnchor_; }  // in the connected body's space, else world
    void setConnectedAnchor(const Vector3& a) { connectedAnchor_ = a; }
    float spring() const { return spring_; }
    void setSpring(float s) { spring_ = s; }
    float damper() const { return damper_; }
    void setDamper(float d) { damper_ = d; }
    float minDistance() const { return minDistance_; }
    float maxDistance() const { return maxDistance_; }
    void setDistanceRange(float minDistance, float maxDistance);

    void onEnable() override;
    void onDisable() override;
    static void describe(TypeBuilder<SpringJoint>& b);

private:
    friend struct PhysicsWorld::Impl;
    template <class T>
    friend class TypeBuilder;

    Ref<Rigidbody> connectedBody_;
    Vector3 anchor_;
    Vector3 connectedAnchor_;
    float spring_ = 10;
    float damper_ = 0.2f;
    float minDistance_ = 0;
    float maxDistance_ = 0;
};

}  // namespace engine
