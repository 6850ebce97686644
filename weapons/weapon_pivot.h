#pragma once
// The parent of the weapon holder: the optional free-aim mode, in which the weapon
// turns inside a window in front of the view and the view turns only once the
// weapon reaches the window's edge, and the jump and landing animations of the
// weapon (their clips drive animOffsetTarg).
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace engine {
class Animator;
class Object;
class Transform;
}  // namespace engine

class CameraControl;
class FPSPlayer;
class FPSRigidBodyWalker;
class GunSway;
class InputControl;
class Ironsights;
class SmoothMouseLook;
class WeaponBehavior;

class WeaponPivot : public engine::Component {
public:
    static void describe(engine::TypeBuilder<WeaponPivot>& t);
    void onStart() override;
    void onUpdate() override;

    // Free aim turns the view once the weapon is at the window's edge.
    void HorizontalLook();
    void VerticalLook();
    void PlayJumpAnim();
    void PlayLandAnim();
    void ToggleDeadzoneZooming();
    void ToggleSwayLeadingMode();
    // The angle wrapped into -360 ... 360, then clamped to min ... max.
    static float ClampAngle(float angle, float min, float max);

    bool noDeadzoneAiming = false;
    bool deadzoneLooking = false;
    bool deadzoneZooming = false;
    bool swayLeadingMode = false;
    bool wasDeadzoneZooming = false;
    bool swayLeadingFollowCrosshair = true;
    float verticalSpeed = 1;
    float horizontalSpeed = 1;
    float swayAmount = 1;  // the sway's amount while free-aiming
    float neutralSpeed = 0.2f;
    float maxFreeAimFOV = 15;
    engine::Ref<engine::Object> pivot;           // turned about the view's up axis; this object by default
    engine::Ref<engine::Object> childTransform;  // tipped about the view's right axis; the holder by default
    engine::Vector3 animOffsetTarg;              // driven by the jump and landing clips

    // --- working values
    float sumX = 0, sumY = 0;  // the weapon's turn inside the window, degrees
    float x = 0, y = 0;        // this frame's turn
    float leadRoll = 0, leadPitch = 0;
    float swayAmt = 1;  // the sway's amount outside free aim, given back on entering it
    bool dzSprintState = false, dzProneState = false, dzClimbState = false, dzAimState = false, dzZoomState = false;
    bool freeAimState = false;

    engine::Ref<FPSPlayer> FPSPlayerComponent;
    engine::Ref<FPSRigidBodyWalker> FPSWalkerComponent;
    engine::Ref<InputControl> InputComponent;
    engine::Ref<SmoothMouseLook> MouseLookComponent;
    engine::Ref<Ironsights> IronsightsComponent;
    engine::Ref<CameraControl> CameraControlComponent;
    engine::Ref<GunSway> GunSwayComponent;
    engine::Ref<engine::Animator> AnimatorComponent;

private:
    WeaponBehavior* weapon() const;
    bool zoomed() const;
    void updateSwitching();
    void updateSuspension();
    void freeAim();
    void neutral(float sdt);
    void turnBy(float yaw, float pitch);
    void setDzAiming(bool on);

    float leadRollVelocity_ = 0, leadPitchVelocity_ = 0;
};
