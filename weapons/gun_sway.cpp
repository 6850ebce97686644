/*
 * Turns the weapon model a little each frame so that it trails the view, bobs with movement, leans
 * and kicks. updateSwing picks limits and speeds for the present state, follow measures how far
 * the view has run ahead of smoothed copies of its angles, and updateRollKick eases the firing
 * roll. follow hands the sideways and vertical shift to Ironsights, while the rotation is put
 * together and set here in onUpdate. updateSwing has to run before follow, which uses the
 * swingAmt, swingSpeed and rollSpeed it sets.
 */
#include "weapons/gun_sway.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "player/cam_and_weap_anims.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/input_control.h"
#include "weapons/angle_smoothing.h"
#include "weapons/ironsights.h"
#include "weapons/weapon_behavior.h"

using engine::Time;
using engine::Vector3;
using engine::mathf::deltaAngle;

ENGINE_REGISTER_COMPONENT(GunSway);

namespace {
constexpr float kBobRate = 60;           // degrees of bob factor per second
constexpr float kFollowSmooth = 0.075f;  // the roll and pitch follow the view this slowly
constexpr float kKickFollow = 0.05f;
constexpr float kFreeAimSwing = -0.002f;
// Degrees of roll at a leanPos of 1.
constexpr float kLeanRoll = -10;
}  // namespace

void GunSway::describe(engine::TypeBuilder<GunSway>& t) {
    using G = GunSway;
    t.field("dampSpeed", &G::dampSpeed)
        .field("gunBobRoll", &G::gunBobRoll)
        .field("gunBobYaw", &G::gunBobYaw)
        .field("swayAmount", &G::swayAmount)
        .field("rollSwayAmount", &G::rollSwayAmount)
        .field("walkBobYawAmount", &G::walkBobYawAmount)
        .field("walkBobRollAmount", &G::walkBobRollAmount)
        .field("sprintBobYawAmount", &G::sprintBobYawAmount)
        .field("sprintBobRollAmount", &G::sprintBobRollAmount);
}

void GunSway::onStart() { cacheReferences(); }

// Whatever is not found stays empty, and the update falls back to neutral values: no bob, no lean
// and weapon factors of 1.
void GunSway::cacheReferences() {
    FPSPlayerComponent = FPSPlayer::Instance_.get();
    if (FPSPlayer* player = FPSPlayerComponent.get()) {
        engine::Object& body = player->object();
        FPSWalkerComponent = body.getComponent<FPSRigidBodyWalker>();
        InputComponent = body.getComponent<InputControl>();
        IronsightsComponent = body.getComponent<Ironsights>();
    }
    if (engine::Transform* view = transform().parent())
        CamAndWeapAnimsComponent = view->object().getComponentInParent<CamAndWeapAnims>();
}

void GunSway::onUpdate() {
    const float dt = Time::deltaTime();
    // follow divides by dt, so a paused or zero-length frame must stop here; the pose simply stays
    // as it was.
    if (Time::timeScale() <= 0 || dt <= 0 || Time::smoothDeltaTime() <= 0) return;
    const bool zoomed = FPSPlayerComponent && FPSPlayerComponent->zoomed;
    swayVal = zoomed ? swayAmount / 2 : swayAmount;
    updateSwing(dt);
    follow(dt);
    updateRollKick(dt);

    const Vector3 anim = CamAndWeapAnimsComponent ? CamAndWeapAnimsComponent->weapAngleAnim : Vector3::zero();
    const Vector3 amount = IronsightsComponent ? IronsightsComponent->weapAngleBobAmt : Vector3::one();
    // One bob value drives both yaw and roll, scaled by gunBobYaw and gunBobRoll, so the two swing
    // in step.
    const float bob = anim.x * amount.x;
    const float lean = FPSWalkerComponent ? FPSWalkerComponent->leanPos : 0.0f;
    transform().setLocalRotation(engine::Quaternion::euler(localPitch, gunBobYaw * bob,
                                                           localRoll + zDamp + kLeanRoll * lean + gunBobRoll * bob));
}

// How far and how readily the weapon swings, by state.
void GunSway::updateSwing(float dt) {
    const Ironsights* sights = IronsightsComponent.get();
    const WeaponBehavior* weapon = sights ? sights->WeaponBehaviorComponent.get() : nullptr;
    const float unzoomed = weapon ? weapon->swayAmountUnzoomed : 1.0f;
    const float zoomedAmt = weapon ? weapon->swayAmountZoomed : 1.0f;
    const bool sprinting = FPSWalkerComponent && FPSWalkerComponent->sprintActive;
    const bool aimingGun = sights && sights->aiming() && weapon && weapon->isGun() && !sights->reloading;
    // Sprinting is tested first and so wins over aiming. Its rollSpeed of 0 lets the tilt from
    // turning ease back to level.
    if (sprinting) {
        swingAmt = 0.02f * swayVal * unzoomed;
        swingSpeed = 0.000025f * swayVal * unzoomed;
        // Moving at a fixed rate avoids a jump when the state changes: with both yaw amounts at 1,
        // going from -16 to 12 takes 28 / 60, about half a second.
        gunBobYaw = engine::mathf::moveTowards(gunBobYaw, 12 * sprintBobYawAmount, kBobRate * dt);
        gunBobRoll = engine::mathf::moveTowards(gunBobRoll, 15 * sprintBobRollAmount, kBobRate * dt);
        rollSpeed = 0;
    } else if (aimingGun) {
        swingAmt = 0.025f * swayVal * zoomedAmt;
        swingSpeed = 0.0001f * swayVal * zoomedAmt;
        rollSpeed = 0.075f * zoomedAmt * rollSwayAmount;
    } else {
        swingAmt = 0.035f * swayVal * unzoomed;
        swingSpeed = 0.00015f * swayVal * unzoomed;
        gunBobYaw = engine::mathf::moveTowards(gunBobYaw, -16 * walkBobYawAmount, kBobRate * dt);
        gunBobRoll = engine::mathf::moveTowards(gunBobRoll, 15 * walkBobRollAmount, kBobRate * dt);
        rollSpeed = 0.025f * unzoomed * rollSwayAmount;
    }
}

// The lag is how far the view has turned away from the followed angles: it trails the turn.
void GunSway::follow(float dt) {
    const engine::Transform* view = transform().parent();
    const Vector3 camera = view ? view->eulerAngles() : Vector3::zero();
    targetRotation2 = {camera.x, camera.y, 0};
    // Starts the followed angles on the view itself; from zero, the first frame would show the
    // whole heading as lag and throw the weapon aside.
    if (!followStarted_) {
        targetRotation = targetRotation2;
        targetRotationRoll = camera.y;
        targetRotationPitch = camera.x;
        followStarted_ = true;
    }
    const InputControl* input = InputComponent.get();
    if (dzAiming && input) {
        localSide = input->lookX * kFreeAimSwing;
        localRaise = input->lookY * kFreeAimSwing;
    } else {
        // Read before the followed angles move on below. With the view at 10 degrees and the
        // follower at 4, the lag is -6; at a swingSpeed of 0.00015 and a dt of 0.02 that gives
        // -0.045, which a swingAmt of 0.035 then cuts to -0.035.
        localSide = deltaAngle(camera.y, targetRotation.y) * swingSpeed / dt;
        localRaise = deltaAngle(targetRotation.x, camera.x) * swingSpeed / dt;
    }
    // Followed even during free aim, so the lag is up to date when that mode ends. These angles
    // can run past 360, which does no harm here because they are compared through deltaAngle.
    targetRotation = weapon_pose::smoothDampAngles(targetRotation, targetRotation2, followVelocity_, dampSpeed, dt);
    targetRotationRoll = weapon_pose::smoothDampAngle(targetRotationRoll, camera.y, rollVelocity_, kFollowSmooth, dt);
    targetRotationPitch =
        weapon_pose::smoothDampAngle(targetRotationPitch, camera.x, pitchVelocity_, kFollowSmooth, dt);
    if (Ironsights* sights = IronsightsComponent.get()) {
        // std::clamp needs its lower bound not to exceed the upper one, so swingAmt must not be
        // negative.
        sights->side = std::clamp(localSide, -swingAmt, swingAmt);
        sights->raise = std::clamp(localRaise, -swingAmt, swingAmt);
    }
    // The tilt goes against the turn in proportion to its lag: 10 degrees at a rollSpeed of 0.025
    // aims for -0.75. It closes 5 * dt of the gap each frame, a tenth at a dt of 0.02.
    localRoll = engine::mathf::lerpAngle(localRoll, -3 * rollSpeed * deltaAngle(targetRotationRoll, camera.y), 5 * dt);
    localPitch =
        engine::mathf::lerpAngle(localPitch, -3 * rollSpeed * deltaAngle(targetRotationPitch, camera.x), 5 * dt);
}

// Heads for the weapon's randZkick while it is shooting and for 0 otherwise, so the kick fades out
// by the same smoothing that brought it in.
void GunSway::updateRollKick(float dt) {
    const Ironsights* sights = IronsightsComponent.get();
    const WeaponBehavior* weapon = sights ? sights->WeaponBehaviorComponent.get() : nullptr;
    const float target = weapon && weapon->shooting ? weapon->randZkick : 0.0f;
    zDamp = weapon_pose::smoothDampAngle(zDamp, target, kickVelocity_, kKickFollow, dt);
}
