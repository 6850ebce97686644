// The sights' target pose: offsets from the player's state, then either the aimed
// pose or the normal one (standing, walking, sprinting, crouched, prone).
#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "player/camera_control.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/input_control.h"
#include "player/smooth_mouse_look.h"
#include "weapons/ironsights.h"
#include "weapons/player_weapons.h"
#include "weapons/weapon_behavior.h"

using engine::Time;
using engine::Vector2;
using engine::Vector3;
using engine::mathf::moveTowards;

namespace {
constexpr float kLowStance = 0.85f;  // of the standing camera height
constexpr float kJumpFall = 1.25f;
constexpr float kJumpRiseTime = 0.175f;
// Rates are the largest change per second, multiplied by the frame time where used, so the easing
// does not depend on the frame rate.
constexpr float kPoseRate = 16;  // per second
constexpr float kWeaponBobRate = 24;
constexpr float kMoveInputRate = 3.5f;
constexpr float kRunUpRate = 0.25f;
constexpr float kRunUpMax = 1.4f;

Vector3 towards(Vector3 current, Vector3 target, float step) { return Vector3::moveTowards(current, target, step); }

// Moves in a straight line by at most step and lands exactly on the target once it is within
// reach. From (0, 0) towards (3, 4), a length of 5, a step of 1 gives (0.6, 0.8).
Vector2 towards(Vector2 current, Vector2 target, float step) {
    const Vector2 d = target - current;
    const float length = d.magnitude();
    return length <= step || length == 0 ? target : current + d * (step / length);
}

// The camera height counts as well as the crouch flag, so the stance stays low while the player
// rises, until the camera reaches 85 percent of its standing height.
bool low(const FPSRigidBodyWalker& walker) {
    return walker.crouched || walker.midPos < kLowStance * walker.standingCamHeight;
}
}  // namespace

// Runs before the target rules, which add these offsets to the pose. weaponAimed may be true only
// with a weapon present, because the aimed sway reads it unchecked.
void Ironsights::updateStateOffsets(bool weaponAimed) {
    const float dt = Time::deltaTime();
    const float t = Time::time();
    const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
    const WeaponBehavior* weapon = WeaponBehaviorComponent.get();
    const bool moving = walker && walker->moving;
    const bool swimming = walker && walker->swimming;

    // In the air the unaimed weapon first lifts, then sinks: with airTime at 10.0 the offset is
    // 0.015 at 10.1 s and -0.025 at 10.2 s. While aiming it is a steady, smaller drop, which
    // disturbs the sights less.
    if (walker && (walker->jumping || walker->fallingDistance > kJumpFall))
        jumpmove = aimed_ ? -0.01f : (t - walker->airTime < kJumpRiseTime ? 0.015f : -0.025f);
    else
        jumpmove = 0;
    // The floor of 0.01 keeps moveBobTowards from dividing by zero when the swim factor is set to
    // zero.
    swimBobSpeedAmt = swimming ? std::max(0.01f, swimBobSpeedFactor) : 1.0f;

    const float deadzone = InputComponent ? InputComponent->deadzone : 0.0f;
    // The stronger of the two axes counts, raised by the deadzone and capped at 1: an input of 0.5
    // with a deadzone of 0.2 gives 0.7. With no input the deadzone remains, so a positive one
    // keeps the bob running slowly.
    if (walker)
        moveInputSpeed =
            walker->sprintActive
                ? 1.0f
                : engine::mathf::clamp01(std::max(std::fabs(walker->inputX), std::fabs(walker->inputY)) + deadzone);
    // At 3.5 per second, going from rest to full input takes about 0.29 s.
    moveInputAmt = moveTowards(moveInputAmt, moveInputSpeed, kMoveInputRate * dt);

    if (moving) {
        idleX = idleY = 0;
    } else {
        float amplitude = 0.0012f, scale = idleBobAmt * (weapon ? weapon->idleSwayAmt : 1.0f);
        // Aiming a gun takes precedence over swimming, so a swimmer who aims gets the small aimed
        // sway.
        if (weaponAimed) {
            amplitude = 0.0005f;
            scale = weapon->zoomIdleSwayAmt;
        } else if (swimming) {
            amplitude = 0.003f;
            scale = swimBobAmt * (weapon ? weapon->swimIdleSwayAmt : 1.0f);
        }
        // The two sines run at different rates, so the weapon drifts along a looping path instead
        // of a line, repeating after about 25 seconds.
        idleX = std::sin(1.25f * t) * amplitude * scale;
        idleY = std::sin(1.5f * t) * amplitude * scale;
    }

    // Cleared every frame, so standing upright and still leaves no offset. A low stance without
    // movement counts only when not aiming; the aimed pose has its own height.
    bobMove = sideMove = 0;
    if (walker && weapon) {
        const bool isLow = low(*walker);
        if (moving) {
            bobMove = isLow ? weapon->crouchWalkYPosition : weapon->walkYPosition;
            sideMove = isLow ? weapon->crouchXPosition : 0.0f;
        } else if (isLow && !aimed_) {
            bobMove = weapon->crouchYPosition;
            sideMove = weapon->crouchXPosition;
        }
    }
    // Drops the vertical offset during a reload, and for a gun aimed on the move, whose sights
    // would otherwise leave the centre of the view.
    if (reloading || (moving && weaponAimed)) bobMove = 0;
}

// Being zoomed is only the player's request; this decides whether the pose follows it. Every test
// must pass, and without an inventory the switch test is skipped.
bool Ironsights::mayAim() const {
    const FPSPlayer* player = FPSPlayerComponent.get();
    const WeaponBehavior* weapon = WeaponBehaviorComponent.get();
    if (!player || !weapon || !player->zoomed || player->hitPoints <= 1 || reloading) return false;
    const float now = Time::time();
    // A switch at 20 s with a ready time of 0.6 s bars aiming up to and including 20.6 s. Slot 0
    // never aims.
    if (const PlayerWeapons* inventory = PlayerWeaponsComponent.get())
        if (now <= inventory->switchTime + weapon->readyTimeAmt || inventory->currentWeapon == 0) return false;
    if (now <= weapon->reloadLastStartTime + weapon->reloadLastTime) return false;
    // Refuses only when everything coincides: a backstab is possible, zooming blocks, the weapon
    // is firing, and it cannot fire from the block.
    return !(player->canBackstab && weapon->zoomIsBlock) || !weapon->shooting || weapon->shootFromBlock;
}

void Ironsights::aimTarget(const WeaponBehavior* weapon) {
    const float dt = Time::deltaTime();
    const FPSPlayer& player = *FPSPlayerComponent;
    FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
    const float inputX = walker ? walker->inputX : 0.0f;
    strafeSideAmt = moveTowards(strafeSideAmt, weapon->strafeSideZoom, kPoseRate * dt);

    // Free aim keeps the weapon where it was and only narrows the view.
    const bool freeAim = player.dzAiming;
    Vector3 pose{weapon->zoomXPosition, weapon->zoomYPosition, weapon->zoomZPosition};
    if (freeAim)
        pose = {weapon->unzoomXPosition, weapon->unzoomYPosition, weapon->unzoomZPosition};
    else if (player.canBackstab)
        pose = {weapon->backstabXPosition, weapon->backstabYPosition, weapon->backstabZPosition};
    // The sway's lag is cut to two thirds here, so 0.03 becomes 0.02, and lean is left out.
    // Strafing adds a tenth of strafeSideAmt at full input.
    nextPos = {pose.x + side / 1.5f + idleX + inputX * 0.1f * strafeSideAmt,
               pose.y + raise / 1.5f + idleY + bobMove + switchMove + climbMove + jumpAmt + jumpmove, pose.z};

    const bool thirdPerson = CameraControlComponent && CameraControlComponent->thirdPersonActive;
    // The third-person value wins if it is above zero; otherwise free aim and then the ordinary
    // zoom decide.
    nextFov = thirdPerson && weapon->zoomFOVTp > 0 ? weapon->zoomFOVTp : freeAim ? weapon->zoomFOVDz : weapon->zoomFOV;
    if (weapon->isGun()) playSightsSound(true);

    // normalTarget sets these three again, so the times always match the pose chosen this frame.
    FovSmoothSpeed = 0.09f;
    yDampSpeed = 0.09f;
    zDampSpeed = 0.15f;
    if (walker && !player.canBackstab) walker->zoomSpeed = true;
    // Always derived from the unscaled sensitivity, so the factor does not build up from frame to
    // frame. A blocking weapon keeps full sensitivity.
    if (SmoothMouseLook* look = MouseLookComponent.get())
        look->sensitivityAmt = weapon->zoomIsBlock ? look->sensitivity : look->sensitivity * weapon->zoomSensitivity;

    const bool crouched = walker && walker->crouched;
    moveBobTowards(zoomPositionBob, zoomAngleBob, weapon->zoomBobPosition, weapon->zoomBobAngles,
                   (crouched ? zoomBobSpeedCrouch : zoomBobSpeed) * swimBobSpeedAmt * moveInputAmt);
}

void Ironsights::normalTarget(const WeaponBehavior* weapon) {
    const float dt = Time::deltaTime();
    FovSmoothSpeed = 0.18f;
    yDampSpeed = PlayerWeaponsComponent && PlayerWeaponsComponent->switching ? 0.2f : 0.18f;
    zDampSpeed = 0.1f;
    FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
    if (walker) walker->zoomSpeed = false;
    if (SmoothMouseLook* look = MouseLookComponent.get()) look->sensitivityAmt = look->sensitivity;
    if (weapon && weapon->isGun()) playSightsSound(false);
    // Without a weapon in hand the camera still bobs by the stance.
    const auto bob = [weapon](Vector3 WeaponBehavior::*field) { return weapon ? weapon->*field : Vector3::one(); };

    nextFov = defaultFov;
    // Sprinting requires a weapon, which lets the branch below read its fields unchecked.
    const bool sprinting = weapon && sprintPose();
    if (sprinting) {
        PlaySprintingAnim();
        nextFov = sprintFov;
        sprintXPositionAmt = moveTowards(sprintXPositionAmt, weapon->sprintXPosition, kPoseRate * dt);
        // Grows from 1 to 1.4 in 1.6 s of sprinting, so with gunup at 0.015 the lift rises from
        // 0.015 to 0.021. Leaving the sprint resets it at once, and the position damping hides the
        // step.
        gunRunUp = std::min(gunRunUp + kRunUpRate * dt, kRunUpMax);
        bobMove = gunup * gunRunUp + weapon->sprintYPosition;
        sideMove = 0;
        strafeSideAmt = moveTowards(strafeSideAmt, weapon->strafeSideSprint, kPoseRate * dt);
        moveBobTowards(sprintPositionBob, sprintAngleBob, weapon->sprintBobPosition, weapon->sprintBobAngles,
                       sprintBobSpeed * moveInputAmt);
    } else {
        sprintXPositionAmt = moveTowards(sprintXPositionAmt, 0, kPoseRate * dt);
        gunRunUp = 1;
        const float strafeSide = reloading || !weapon ? 0.0f : weapon->strafeSideUnzoom;
        strafeSideAmt = moveTowards(strafeSideAmt, strafeSide, kPoseRate * dt);
        // Crouch is tested before prone. Both bob at a fixed speed, while the upright bob also
        // scales with input and swimming.
        if (walker && walker->crouched)
            moveBobTowards(crouchPositionBob, crouchAngleBob, bob(&WeaponBehavior::crouchBobPosition),
                           bob(&WeaponBehavior::crouchBobAngles), crouchBobSpeed);
        else if (walker && walker->prone)
            moveBobTowards(pronePositionBob, proneAngleBob, bob(&WeaponBehavior::proneBobPosition),
                           bob(&WeaponBehavior::proneBobAngles), proneBobSpeed);
        else
            moveBobTowards(walkPositionBob, walkAngleBob, bob(&WeaponBehavior::walkBobPosition),
                           bob(&WeaponBehavior::walkBobAngles), walkBobSpeed * swimBobSpeedAmt * moveInputAmt);
        if (walker && walker->moving && walker->grounded)
            PlayWalkingAnim();
        else
            PlayIdleAnim();
    }
    // Without a weapon nextPos keeps its last value; the camera's bob and field of view are
    // already set.
    if (!weapon) return;
    horizontalGunPosAmt = sprintXPositionAmt + weapon->unzoomXPosition;
    const float lean = walker ? walker->leanAmt : 0.0f;
    const float inputX = walker ? walker->inputX : 0.0f;
    // A reload during a sprint keeps the normal depth while the other sprint offsets stay.
    const float forward = sprinting && !reloading ? weapon->sprintZPosition : weapon->unzoomZPosition;
    nextPos = {horizontalGunPosAmt + sideMove + idleX + side + lean / 60 + inputX * 0.1f * strafeSideAmt,
               weapon->unzoomYPosition + idleY + raise + bobMove + switchMove + climbMove + jumpAmt + jumpmove,
               forward};
}

// Sprinting for real: moving as the weapon's sprint block counts it, upright, not aiming and not firing.
bool Ironsights::sprintPose() const {
    const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
    if (!walker || !walker->sprintActive || walker->crouched || walker->prone || low(*walker)) return false;
    const bool movingForSprint = walker->forwardSprintOnly ? walker->inputY != 0 : walker->moving;
    // Tests the player's request and not aimed_, so asking to zoom ends the sprint pose even while
    // mayAim still refuses.
    const bool zoomed = FPSPlayerComponent && FPSPlayerComponent->zoomed;
    const bool fireHeld = InputComponent && InputComponent->fireHold;
    return movingForSprint && !zoomed && !fireHeld;
}

void Ironsights::playSightsSound(bool up) {
    // Called every frame with the wanted direction, but passes only on a change: after the raise
    // sound the state is false, and further raise calls stop here until the sights go down.
    if (zoomSfxState != up) return;
    // Flipped before the clip is checked, so a missing sound still counts as played and the two
    // directions stay in step.
    zoomSfxState = !up;
    const engine::AssetRef<engine::AudioClip>& clip = up ? sightsUpSnd : sightsDownSnd;
    if (!aSource || !clip) return;
    aSource->setPitch(Time::timeScale());
    aSource->playOneShot(clip, 1);
}

void Ironsights::moveBobTowards(Vector2 camPosition, Vector3 camAngles, Vector3 weapPosition, Vector3 weapAngles,
                                float speed) {
    const float dt = Time::deltaTime();
    // Slower swimming bob gets a larger roll: a factor of 0.6 multiplies it by about 1.67. The
    // arguments are copies, so the stance settings stay unchanged.
    camAngles.z /= swimBobSpeedAmt;
    weapAngles.z /= swimBobSpeedAmt;
    camPositionBobAmt = towards(camPositionBobAmt, camPosition, kPoseRate * dt);
    camAngleBobAmt = towards(camAngleBobAmt, camAngles, kPoseRate * dt);
    weapPositionBobAmt = towards(weapPositionBobAmt, weapPosition, kWeaponBobRate * dt);
    weapAngleBobAmt = towards(weapAngleBobAmt, weapAngles, kWeaponBobRate * dt);
    // onLateUpdate passes this to the animator, so a change of stance speeds the bob up or down
    // gradually.
    bobSpeedAmt = moveTowards(bobSpeedAmt, speed, kPoseRate * dt);
}
