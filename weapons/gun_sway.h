#pragma once
// The weapon's lag behind view turns: on the object between the camera and the
// weapon pivot, it follows the camera's angles with a little delay, hands the lag
// to the sights as a sideways and vertical offset, and rolls and pitches its own
// object with the turn, the lean and the random roll kick of each shot.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"

class CamAndWeapAnims;
class FPSPlayer;
class FPSRigidBodyWalker;
class InputControl;
class Ironsights;

class GunSway : public engine::Component {
public:
    static void describe(engine::TypeBuilder<GunSway>& t);
    void onStart() override;
    void onUpdate() override;

    float dampSpeed = 0.001f;
    float swingSpeed = 9;
    float gunBobRoll = 10;
    float gunBobYaw = 16;
    float swayAmount = 1;
    float swayVal = 1;
    float rollSwayAmount = 1;
    float walkBobYawAmount = 1, walkBobRollAmount = 1;
    float sprintBobYawAmount = 1, sprintBobRollAmount = 1;

    // --- working values
    float swingAmt = 0;
    float rollSpeed = 0;
    float localSide = 0, localRaise = 0, localRoll = 0, localPitch = 0;
    engine::Vector3 targetRotation;   // the followed yaw (y) and pitch (x) of the camera
    engine::Vector3 targetRotation2;  // the camera's yaw and pitch this frame
    float targetRotationRoll = 0, targetRotationPitch = 0;
    float zDamp = 0;
    bool dzAiming = false;  // free aim: the lag comes from the look input instead

    engine::Ref<FPSPlayer> FPSPlayerComponent;
    engine::Ref<FPSRigidBodyWalker> FPSWalkerComponent;
    engine::Ref<InputControl> InputComponent;
    engine::Ref<Ironsights> IronsightsComponent;
    engine::Ref<CamAndWeapAnims> CamAndWeapAnimsComponent;

private:
    void cacheReferences();
    void updateSwing(float dt);
    void follow(float dt);
    void updateRollKick(float dt);

    engine::Vector3 followVelocity_;
    float rollVelocity_ = 0, pitchVelocity_ = 0, kickVelocity_ = 0;
    bool followStarted_ = false;
};
