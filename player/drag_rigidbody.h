#pragma once
// Carrying loose bodies: holding the use input on one in reach hangs it on a spring in front
// of the view; the fire input throws it, letting go drops it. A short tap stays the use action.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace engine {
class Rigidbody;
class SpringJoint;
class Transform;
}  // namespace engine

class FPSPlayer;
class FPSRigidBodyWalker;
class InputControl;

class DragRigidbody : public engine::Component {
public:
    // A hold shorter than this is the use action's tap.
    static constexpr float kHoldSeconds = 0.3f;
    // A carried body this many times the reach from the view has been caught on something.
    static constexpr float kLoseReach = 1.4f;

    static void describe(engine::TypeBuilder<DragRigidbody>& t);
    void onStart() override;
    void onUpdate() override;
    void onCollisionStay(const engine::Collision& collision) override;

    void DropObject();
    engine::Routine DragObject(float distance);

    float spring = 75;
    float damper = 1;
    float drag = 10;
    float angularDrag = 5;
    float distance = 0;
    float reachDistance = 2.5f;
    float throwForce = 7;
    bool attachToCenterOfMass = false;
    bool dropOnPlayerCollision = false;
    int layersToDrag = 0;

    engine::Ref<FPSRigidBodyWalker> FPSWalkerComponent;
    engine::Ref<FPSPlayer> FPSPlayerComponent;
    engine::Ref<InputControl> InputComponent;
    engine::Transform* mainCamTransform = nullptr;
    float reachDistanceAmt = 2.5f;
    engine::Ref<engine::SpringJoint> springJoint;
    float oldDrag = 0;
    float oldAngularDrag = 0;
    bool dragState = false;
    engine::Vector3 dragDirRayCast;
    engine::Vector3 dragDirRay;

private:
    engine::Vector3 aimDirection() const;
    float zoomDistance() const;
    bool mayGrab() const;
    bool mayCarry() const;
    void grab(engine::Rigidbody& body, engine::Vector3 point, float hitDistance);
    void takeHold(engine::Rigidbody& body);
    engine::SpringJoint& joint();
};
