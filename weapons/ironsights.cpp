/*
 * Each frame chooses a target pose for the weapon, moves the weapon towards it and drives the
 * view's width with it. onUpdate first settles aimed_, since the state offsets read it; the aimed
 * or the normal rule then fills nextPos, nextFov and the smoothing times, which the following,
 * field of view and placement steps use in that same frame. The push-back of a shot runs beside
 * this as a separate depth, added only when the weapon is placed. onLateUpdate then hands the bob
 * speed to the camera's animator. With no time passing, both leave everything as it stands.
 */
#include "weapons/ironsights.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/render/camera.h"
#include "player/cam_and_weap_anims.h"
#include "player/camera_control.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/input_control.h"
#include "player/smooth_mouse_look.h"
#include "weapons/angle_smoothing.h"
#include "weapons/player_weapons.h"
#include "weapons/weapon_behavior.h"
#include "weapons/weapon_pivot.h"

using engine::Time;
using engine::Vector3;

ENGINE_REGISTER_COMPONENT(Ironsights);

namespace {
const engine::Name kWalking("Walking");
const engine::Name kSprinting("Sprinting");
const engine::Name kIdle("Idle");

constexpr float kTurnSnapWindow = 0.1f;   // a view turned this recently carries the weapon rigidly
constexpr float kPushBackTime = 0.1f;     // a shot pushes the weapon back this long
constexpr float kPushBackSmooth = 0.25f;  // and it comes forward again with this smoothing
constexpr float kPlacementGrace = 0.3f;   // the weapon stays as placed this long after the level loads
constexpr float kPivotDrift = 0.005f;     // units per second
constexpr float kPivotSmooth = 0.04f;
}  // namespace

// Each string is a name of its own beside the member it is bound to: "_MainCamera" stands for
// MainCamera_. A member can be renamed freely, but changing a string changes the name under which
// the field is known.
void Ironsights::describe(engine::TypeBuilder<Ironsights>& t) {
    using I = Ironsights;
    t.field("zoomMode", &I::zoomMode)
        .field("defaultFov", &I::defaultFov)
        .field("sprintFov", &I::sprintFov)
        .field("weaponCamFovDiff", &I::weaponCamFovDiff)
        .field("FovSmoothSpeed", &I::FovSmoothSpeed)
        .field("zoomSensitivity", &I::zoomSensitivity)
        .field("sightsUpSnd", &I::sightsUpSnd)
        .field("sightsDownSnd", &I::sightsDownSnd)
        .field("walkPositionBob", &I::walkPositionBob)
        .field("sprintPositionBob", &I::sprintPositionBob)
        .field("crouchPositionBob", &I::crouchPositionBob)
        .field("pronePositionBob", &I::pronePositionBob)
        .field("zoomPositionBob", &I::zoomPositionBob)
        .field("walkAngleBob", &I::walkAngleBob)
        .field("sprintAngleBob", &I::sprintAngleBob)
        .field("crouchAngleBob", &I::crouchAngleBob)
        .field("proneAngleBob", &I::proneAngleBob)
        .field("zoomAngleBob", &I::zoomAngleBob)
        .field("walkBobSpeed", &I::walkBobSpeed)
        .field("sprintBobSpeed", &I::sprintBobSpeed)
        .field("crouchBobSpeed", &I::crouchBobSpeed)
        .field("proneBobSpeed", &I::proneBobSpeed)
        .field("zoomBobSpeed", &I::zoomBobSpeed)
        .field("zoomBobSpeedCrouch", &I::zoomBobSpeedCrouch)
        .field("swimBobSpeedFactor", &I::swimBobSpeedFactor)
        .field("sprintStrafeRoll", &I::sprintStrafeRoll)
        .field("walkStrafeRoll", &I::walkStrafeRoll)
        .field("lookRoll", &I::lookRoll)
        .field("btLookRoll", &I::btLookRoll)
        .field("swimLookRoll", &I::swimLookRoll)
        .field("rollReturnSpeed", &I::rollReturnSpeed)
        .field("rollReturnSpeedSwim", &I::rollReturnSpeedSwim)
        .field("idleBobAmt", &I::idleBobAmt)
        .field("swimBobAmt", &I::swimBobAmt)
        .field("gunup", &I::gunup)
        .field("pivot", &I::pivot)
        .field("_MainCamera", &I::MainCamera_)
        .field("WeaponCamera", &I::WeaponCamera)
        .field("WeaponPivotComponent", &I::WeaponPivotComponent);
}

// The aim sounds' own source is made here, not on creation: the scene is still waking its components then.
void Ironsights::onStart() {
    aSource = object().addComponent<engine::AudioSource>();
    aSource->setSpatialBlend(0);
    aSource->setPlayOnAwake(false);
    cacheReferences();
    PlayIdleAnim();
    // Takes the starting angles as already seen. Otherwise the first followTarget would compare
    // them with zero and count a view that starts at 90 degrees as a turn.
    if (MouseLookComponent) {
        lastYaw_ = MouseLookComponent->rotationX;
        lastPitch_ = MouseLookComponent->rotationY;
    }
}

// The order matters: the player may supply the camera, the camera's object supplies the view
// components, and the weapon holder leads to the pivot. MainCamera_, WeaponPivotComponent and
// pivot are filled only while null, so a value set beforehand wins over the search.
void Ironsights::cacheReferences() {
    FPSPlayerComponent = object().getComponent<FPSPlayer>();
    FPSWalkerComponent = object().getComponent<FPSRigidBodyWalker>();
    InputComponent = object().getComponent<InputControl>();
    MouseLookComponent = SmoothMouseLook::Instance.get();
    if (!MainCamera_ && FPSPlayerComponent) MainCamera_ = FPSPlayerComponent->MainCamera_;
    if (!MainCamera_) MainCamera_ = engine::Camera::main();
    if (MainCamera_) {
        engine::Object& view = MainCamera_->object();
        CameraControlComponent = view.getComponent<CameraControl>();
        CamAndWeapAnimsComponent = view.getComponent<CamAndWeapAnims>();
        CameraAnimatorComponent = view.getComponent<engine::Animator>();
    }
    // The player's weapon object comes first and the walker's is the fallback. With neither, the
    // inventory stays null, and the code that uses it checks for that.
    engine::Object* holder = FPSPlayerComponent ? FPSPlayerComponent->weaponObj.get() : nullptr;
    if (!holder && FPSWalkerComponent) holder = FPSWalkerComponent->weaponObj.get();
    if (holder) {
        PlayerWeaponsComponent = holder->getComponent<PlayerWeapons>();
        if (!WeaponPivotComponent) WeaponPivotComponent = holder->getComponentInParent<WeaponPivot>();
    }
    if (!pivot && WeaponPivotComponent) pivot = &WeaponPivotComponent->object();
}

void Ironsights::setMoveAnim(bool walking, bool sprinting, bool idle) {
    engine::Animator* animator = CameraAnimatorComponent.get();
    if (!animator) return;
    animator->setBool(kWalking, walking);
    animator->setBool(kSprinting, sprinting);
    animator->setBool(kIdle, idle);
}

void Ironsights::PlayWalkingAnim() { setMoveAnim(true, false, false); }
void Ironsights::PlaySprintingAnim() { setMoveAnim(false, true, false); }
void Ironsights::PlayIdleAnim() { setMoveAnim(false, false, true); }

void Ironsights::onUpdate() {
    const float dt = Time::deltaTime();
    // Smoothing needs a positive time step, so a paused game leaves the pose, the field of view
    // and the stored velocities untouched.
    if (Time::timeScale() <= 0 || dt <= 0 || Time::smoothDeltaTime() <= 0) return;
    const WeaponBehavior* weapon = WeaponBehaviorComponent.get();
    // mayAim returns true only with a player and a weapon present. aimTarget relies on that and
    // uses both without a check.
    aimed_ = mayAim();
    // The flag passed on is narrower than aimed_: it is true only for a gun, so a raised block
    // with another weapon keeps the ordinary idle sway.
    updateStateOffsets(aimed_ && weapon && weapon->isGun());
    if (aimed_)
        aimTarget(weapon);
    else
        normalTarget(weapon);
    updatePushBack(weapon);
    followTarget(dt);
    updateFieldOfView(dt);
    placeWeapon(weapon);
    pitchHolder(dt);
}

// Late, once the camera's controller has taken this frame's triggers: the bob speed paces its
// looping states, while a triggered one-shot keeps the speed it was started with (standing
// still the bob runs at a fifth, which would stretch a reload's camera motion five times).
void Ironsights::onLateUpdate() {
    engine::Animator* animator = CameraAnimatorComponent.get();
    if (!animator || Time::timeScale() <= 0 || Time::deltaTime() <= 0 || Time::smoothDeltaTime() <= 0) return;
    // During a transition the state being entered counts too, so a one-shot keeps its own speed
    // from the start of its blend.
    const bool oneShot = !animator->currentState().loop || (animator->isInTransition() && !animator->nextState().loop);
    if (!oneShot) animator->setSpeed(bobSpeedAmt);
}

// Sets only the target depth; followTarget eases zPosRec towards it. A shot at 5.0 s holds the
// kick-back until 5.1 s, with separate amounts for aimed and unaimed. After that the target is the
// pull-back scaled by fireHoldMult, or zero when there is none.
void Ironsights::updatePushBack(const WeaponBehavior* weapon) {
    if (!weapon) {
        zPosRecNext = 0;
        return;
    }
    if (weapon->shootStartTime + kPushBackTime > Time::time())
        zPosRecNext = aimed_ ? weapon->kickBackAmtZoom : weapon->kickBackAmtUnzoom;
    else
        zPosRecNext = weapon->pullBackAmt != 0 ? weapon->pullBackAmt * weapon->fireHoldMult : 0;
}

// The player turning the view (the recoil does not count) carries the weapon rigidly; otherwise it follows
// its target with damping.
void Ironsights::followTarget(float dt) {
    const float now = Time::time();
    // The smoothing time itself changes by at most one unit per second, so going from 0.18 to 0.09
    // takes 0.09 s and starting to aim does not jerk the weapon.
    yDampSpeedAmt = engine::mathf::moveTowards(yDampSpeedAmt, yDampSpeed, dt);
    if (const SmoothMouseLook* look = MouseLookComponent.get()) {
        // The angles are compared with last frame's and then stored, so any change in them
        // restarts the snap window. playerMovedTime can restart it as well, even if the angles
        // ended up equal.
        if (look->rotationX != lastYaw_ || look->rotationY != lastPitch_) lastTurnTime_ = now;
        lastYaw_ = look->rotationX;
        lastPitch_ = look->rotationY;
        if (now - look->playerMovedTime < kTurnSnapWindow) lastTurnTime_ = now;
    }
    const bool moving = FPSWalkerComponent && FPSWalkerComponent->moving;
    // Snapping applies only while the player stands still; a missing walker counts as standing.
    // The velocities are cleared with the copy, or the damping would later resume with speed left
    // over from before the turn.
    if (now - lastTurnTime_ < kTurnSnapWindow && !moving) {
        newPos = nextPos;
        zPosRec = zPosRecNext;
        dampVel = Vector3::zero();
        recZDamp = 0;
        return;
    }
    const float inf = engine::mathf::infinity;
    // Sideways and vertical share the eased smoothing time, while depth uses zDampSpeed directly.
    // Each axis keeps its own velocity in dampVel between frames.
    newPos.x = engine::mathf::smoothDamp(newPos.x, nextPos.x, dampVel.x, yDampSpeedAmt, inf, dt);
    newPos.y = engine::mathf::smoothDamp(newPos.y, nextPos.y, dampVel.y, yDampSpeedAmt, inf, dt);
    newPos.z = engine::mathf::smoothDamp(newPos.z, nextPos.z, dampVel.z, zDampSpeed, inf, dt);
    zPosRec = engine::mathf::smoothDamp(zPosRec, zPosRecNext, recZDamp, kPushBackSmooth, inf, dt);
}

void Ironsights::updateFieldOfView(float dt) {
    engine::Camera* camera = MainCamera_.get();
    if (!camera) return;
    // Starts from the camera's present value and not from newFov, so a field of view set elsewhere
    // is eased away from where it is. dampFOV carries the speed over, and a smaller FovSmoothSpeed
    // arrives sooner.
    newFov =
        engine::mathf::smoothDamp(camera->fieldOfView(), nextFov, dampFOV, FovSmoothSpeed, engine::mathf::infinity, dt);
    camera->setFieldOfView(newFov);
    // The weapon camera follows at a fixed difference: at 75 with a difference of 20 it gets 55.
    if (WeaponCamera) WeaponCamera->setFieldOfView(newFov - weaponCamFovDiff);
}

void Ironsights::placeWeapon(const WeaponBehavior* weapon) {
    const Vector3 anim = CamAndWeapAnimsComponent ? CamAndWeapAnimsComponent->weapPosAnim : Vector3::zero();
    tempGunPos = newPos + Vector3::scale(anim, weapPositionBobAmt);
    // Depth is worked out again because its bob is subtracted, where the sideways and vertical bob
    // are added. The push-back joins here, so it stays apart from the damping of newPos.
    tempGunPos.z = newPos.z + zPosRec - anim.z * weapPositionBobAmt.z;
    if (!gunObj || !weapon || weapon->unarmed || Time::timeSinceLevelLoad() <= kPlacementGrace) return;
    engine::Transform& gun = gunObj->transform();
    gun.setLocalPosition(tempGunPos);
    engine::Transform* holder = gun.parent();
    engine::Transform* grandparent = holder ? holder->parent() : nullptr;
    if (!grandparent) return;
    // The grandparent's position at the first placement becomes its rest position for good. Later
    // displacements are drawn back to it at a constant rate: 0.01 units take two seconds.
    if (!pivotRestTaken_) {
        pivotRest_ = grandparent->localPosition();
        pivotRestTaken_ = true;
    }
    grandparent->setLocalPosition(
        Vector3::moveTowards(grandparent->localPosition(), pivotRest_, kPivotDrift * Time::deltaTime()));
}

// The holder tips about the pivot point with the weapon's jump, landing and bob angles.
void Ironsights::pitchHolder(float dt) {
    engine::Transform* holder = gunObj ? gunObj->transform().parent() : nullptr;
    if (!holder || !pivot) return;
    const float offset = WeaponPivotComponent ? WeaponPivotComponent->animOffsetTarg.x : 0.0f;
    const float anim = CamAndWeapAnimsComponent ? CamAndWeapAnimsComponent->weapAngleAnim.y : 0.0f;
    // The jump and landing offset counts 6 degrees per unit and the bob 6.5, the latter scaled by
    // the stance's bob amount. The sum is smoothed as an angle before it is applied.
    pivotAmt = weapon_pose::smoothDampAngle(pivotAmt, 6 * offset + 6.5f * anim * weapAngleBobAmt.y, pivotVelocity_,
                                            kPivotSmooth, dt);
    // rotateAround adds to the rotation already there, so only the difference from the angle
    // applied so far may be used: going from 2 to 3 degrees turns the holder by 1. Passing
    // pivotAmt itself would add the full angle every frame.
    const float step = engine::mathf::deltaAngle(rotateAmtNeutral, pivotAmt);
    if (step == 0) return;
    holder->rotateAround(pivot->transform().position(), holder->right(), step);
    // Recorded only after the holder has turned. If the holder or pivot is absent, the record
    // stays and the next successful call makes up the whole difference.
    rotateAmtNeutral = pivotAmt;
}
