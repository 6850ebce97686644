#pragma once
// The sights: every frame the weapon in hand is placed in front of the camera and
// the camera's field of view set. The player's state (stance, walking, sprinting,
// swimming, jumping, aiming, reloading, switching, climbing) gives a target pose;
// the weapon follows it with damping, plus bob, idle sway, the push-back of a shot
// and the sway's lag behind view turns. It also holds the weapons' shared state
// that the whole weapon set reads (a reload running, the switch and climb offsets,
// the current weapon).
#include "engine/audio/audio_clip.h"
#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {
class Animator;
class AudioSource;
class Camera;
class Object;
}  // namespace engine

class CamAndWeapAnims;
class CameraControl;
class FPSPlayer;
class FPSRigidBodyWalker;
class InputControl;
class PlayerWeapons;
class SmoothMouseLook;
class WeaponBehavior;
class WeaponPivot;

class Ironsights : public engine::Component {
public:
    static void describe(engine::TypeBuilder<Ironsights>& t);
    void onStart() override;
    void onUpdate() override;
    void onLateUpdate() override;

    // Exactly one of the camera controller's "Walking", "Sprinting", "Idle" is true.
    void PlayWalkingAnim();
    void PlaySprintingAnim();
    void PlayIdleAnim();

    // The aimed pose applies this frame (set by the frame's pose rules).
    bool aiming() const { return aimed_; }

    // A reload runs. Set by WeaponBehavior's reload routine; cleared by it, by firing, by the offhand melee,
    // by a weapon brought out in a switch and by PlayerWeapons' switch. Read everywhere.
    bool reloading = false;
    int zoomMode = 2;  // hold 0, toggle 1, both 2; read by the player

    // --- field of view
    float defaultFov = 75;
    float sprintFov = 85;
    float weaponCamFovDiff = 20;
    float nextFov = 75;
    float newFov = 75;
    float dampFOV = 0;
    float FovSmoothSpeed = 0.15f;
    float zoomSensitivity = 0.5f;  // kept for the scenes; the weapon's own zoomSensitivity applies

    // --- the aim sounds: the next aim start plays sightsUpSnd while this is set
    bool zoomSfxState = true;
    engine::AssetRef<engine::AudioClip> sightsUpSnd, sightsDownSnd;
    engine::Ref<engine::AudioSource> aSource;

    // --- weapon position: target, current, and the push-back of a shot or a drawn bow
    engine::Vector3 nextPos, newPos, dampVel;
    float yDampSpeed = 0.18f, yDampSpeedAmt = 0.18f, zDampSpeed = 0.1f;
    float zPosRecNext = 0, zPosRec = 0, recZDamp = 0;
    engine::Vector3 tempGunPos;

    // --- bob amplitudes per stance (camera) and the amounts in force
    engine::Vector2 walkPositionBob{1, 1}, sprintPositionBob{1, 1}, crouchPositionBob{1, 1}, pronePositionBob{1, 1},
        zoomPositionBob{1, 1};
    engine::Vector3 walkAngleBob{1, 1, 1}, sprintAngleBob{1, 1, 1}, crouchAngleBob{1, 1, 1}, proneAngleBob{1, 1, 1},
        zoomAngleBob{1, 1, 1};
    float walkBobSpeed = 1, sprintBobSpeed = 1, crouchBobSpeed = 1, proneBobSpeed = 1, zoomBobSpeed = 1,
          zoomBobSpeedCrouch = 1;
    float swimBobSpeedFactor = 0.6f;
    float swimBobSpeedAmt = 1;
    engine::Vector2 camPositionBobAmt;
    engine::Vector3 camAngleBobAmt, weapPositionBobAmt, weapAngleBobAmt;
    float bobSpeedAmt = 1;
    float moveInputAmt = 0, moveInputSpeed = 0;

    // --- camera roll factors, read by the camera
    float sprintStrafeRoll = 2, walkStrafeRoll = 1, lookRoll = 1, btLookRoll = 1, swimLookRoll = 1;
    float rollReturnSpeed = 4, rollReturnSpeedSwim = 2;

    // --- offsets added to the target
    float idleBobAmt = 1, swimBobAmt = 1;
    float horizontalGunPosAmt = -0.02f;
    float sprintXPositionAmt = 0;
    float gunup = 0.015f, gunRunUp = 1;
    float strafeSideAmt = 0;
    float bobMove = 0, sideMove = 0, switchMove = 0, climbMove = 0, jumpmove = 0, jumpAmt = 0;
    float idleX = 0, idleY = 0;
    float side = 0, raise = 0;  // the sway's lag behind view turns

    // --- pitch of the weapon holder about the pivot point
    engine::Ref<engine::Object> pivot;
    float pivotAmt = 0, rotateAmtNeutral = 0;

    // --- the current weapon, set by the inventory
    engine::Ref<engine::Object> gunObj;
    engine::Ref<WeaponBehavior> WeaponBehaviorComponent;

    // --- references taken on creation
    engine::Ref<engine::Camera> MainCamera_;
    engine::Ref<engine::Camera> WeaponCamera;  // optional: a camera drawing only the weapon
    engine::Ref<FPSPlayer> FPSPlayerComponent;
    engine::Ref<FPSRigidBodyWalker> FPSWalkerComponent;
    engine::Ref<InputControl> InputComponent;
    engine::Ref<SmoothMouseLook> MouseLookComponent;
    engine::Ref<PlayerWeapons> PlayerWeaponsComponent;
    engine::Ref<CameraControl> CameraControlComponent;
    engine::Ref<WeaponPivot> WeaponPivotComponent;
    engine::Ref<CamAndWeapAnims> CamAndWeapAnimsComponent;
    engine::Ref<engine::Animator> CameraAnimatorComponent;

private:
    void cacheReferences();
    void setMoveAnim(bool walking, bool sprinting, bool idle);

    // The frame's pose rules, in order: state offsets, then the aimed or the normal target.
    void updateStateOffsets(bool weaponAimed);
    bool mayAim() const;
    void aimTarget(const WeaponBehavior* weapon);
    void normalTarget(const WeaponBehavior* weapon);
    bool sprintPose() const;
    void playSightsSound(bool up);
    void moveBobTowards(engine::Vector2 camPosition, engine::Vector3 camAngles, engine::Vector3 weapPosition,
                        engine::Vector3 weapAngles, float speed);

    // Then the damped following, the field of view and the placement of the weapon.
    void updatePushBack(const WeaponBehavior* weapon);
    void followTarget(float dt);
    void updateFieldOfView(float dt);
    void placeWeapon(const WeaponBehavior* weapon);
    void pitchHolder(float dt);

    bool aimed_ = false;
    float lastTurnTime_ = -1;
    float lastYaw_ = 0, lastPitch_ = 0;
    float pivotVelocity_ = 0;
    engine::Vector3 pivotRest_;
    bool pivotRestTaken_ = false;
};
