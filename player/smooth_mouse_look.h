#pragma once
// Turns the player's head from the look input: yaw and pitch within limits, at the
// player's chosen sensitivity, smoothed, with the weapons' recoil on top.
#include "engine/core/component.h"
#include "engine/core/process_static.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

class FPSPlayer;
class InputControl;

class SmoothMouseLook : public engine::Component {
public:
    static engine::ProcessStatic<engine::Ref<SmoothMouseLook>> Instance;

    static void describe(engine::TypeBuilder<SmoothMouseLook>& t);
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    // The angle reduced modulo 360 (sign kept), then clamped to min ... max.
    static float ClampAngle(float angle, float min, float max);

    float sensitivity = 4;
    float sensitivityAmt = 4;  // lowered by the aiming while zoomed
    float minimumX = -360;
    float maximumX = 360;
    float minimumY = -85;
    float maximumY = 85;
    float rotationX = 0;  // accumulated yaw, degrees
    float rotationY = 0;  // accumulated pitch, degrees; positive looks up
    float recoilX = 0;  // added by the weapons' kick (WeaponKick); returned to 0 by this look and the third-person
    float recoilY = 0;  // camera, nobody else
    float inputY = 0;           // effective pitch: rotationY + recoilY
    float horizontalDelta = 0;  // signed yaw change of the last frame
    float smoothSpeed = 0.35f;
    float playerMovedTime = 0;  // within 0.1 s of this the head turns without smoothing
    engine::Quaternion originalRotation;
    engine::Quaternion xQuaternion;
    engine::Quaternion yQuaternion;
    bool dzAiming = false;
    bool invertVerticalLook = false;
    bool thirdPerson = false;
    bool tpIdleCamRotate = false;
    bool AutoAim = false;

    engine::Ref<InputControl> InputComponent;
    engine::Ref<engine::Object> playerObj;
    engine::Ref<FPSPlayer> FPSPlayerComponent;
    engine::Transform* myTransform = nullptr;  // own placement, set on start-up
};
