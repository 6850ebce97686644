// The weapon's frame: readiness and the sprint block, trigger handling, fire modes,
// reload decisions, pull and release, and the offhand melee.
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/audio/audio_settings.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "player/camera_control.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/input_control.h"
#include "player/player_character.h"
#include "player/smooth_mouse_look.h"
#include "weapons/ammo_text.h"
#include "weapons/ironsights.h"
#include "weapons/player_weapons.h"
#include "weapons/weapon_behavior.h"

using engine::Time;

namespace {
// Seconds after a shot for which shooting stays true, and the slack added to fireRate before a run
// of shots counts as over.
constexpr float kShootingWindow = 0.2f;
// Least time in seconds between two samples of the audio clock. Fire() compares the clock with the
// sample to tell whether it is running.
constexpr float kAudioClockSampleInterval = 2;
constexpr float kSteepDownLook = -70;
const engine::Name kSprinting("Sprinting");
const engine::Name kSprintingReverse("SprintingReverse");
const engine::Name kPull("Pull");
const engine::Name kBowPull("BowPull");
const engine::Name kThrow("Throw");
const engine::Name kRelease("Release");
const engine::Name kFire("Fire");
const engine::Name kNeutral("Neutral");
const engine::Name kCamMeleeSwingRight("CamMeleeSwingRight");
const engine::Name kCamSwitch("CamSwitch");
}  // namespace

// The order matters: updateReadiness() settles canShoot before the trigger and sprint steps read
// it, and updatePull() and updateOffhandMelee() run before dispatchTrigger(), so a finished
// release fires in the same frame and a new swing holds back the normal trigger.
void WeaponBehavior::onUpdate() {
    if (Time::timeScale() <= 0 || Time::deltaTime() <= 0) return;
    FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
    horizontal_ = walker ? walker->inputX : 0;
    vertical_ = walker ? walker->inputY : 0;
    if (transform().parent() && mainCamTransform) {
        const engine::Transform& parent = *transform().parent();
        // Direction from the camera to a point 20 units ahead of the parent, so it meets the
        // parent's line of aim at that distance. smokeSpot() pushes smoke along it.
        weaponLookDirection = (parent.position() + parent.forward() * 20 - mainCamTransform->position()).normalized();
    }
    updatePutAway();
    updateAmmoDisplay();

    const float hitPoints = FPSPlayerComponent ? FPSPlayerComponent->hitPoints : 100;
    if (!unarmed) {
        if (hitPoints >= 1) {
            lastReload = reloadLastStartTime + reloadLastTime > now();
            if (doReload && !meleeActive) superviseReload();
            updateReadiness(horizontal_, vertical_);
            updateTriggerUp();
            updateFireMode();
            // Ends the run of shots that MuzzFlash() compares with barrelSmokeShots. With a
            // fireRate of 0.1 the count drops to zero after 0.3 seconds without a shot.
            if (now() - shootStartTime > fireRate + kShootingWindow) bulletsJustFired = 0;
        }
        updateSprintPose();
    }
    updatePitch();
    if (hitPoints > 0) updateMuzzle();
    if (!unarmed) {
        if (hitPoints > 0) {
            requestReload();
            if (fireOnRelease) updatePull();
            if (offhandMeleeAttack) updateOffhandMelee();
            dispatchTrigger();
            if (now() - shootStartTime > kShootingWindow) shooting = false;
        } else if (doReleaseFire && PlayerWeaponsComponent) {
            // The pending release shot is not dispatched once hit points are gone, so the offhand
            // throw is ended here.
            PlayerWeaponsComponent->offhandThrowActive = false;
        }
        updateFlashlight();
    }
    updateBodyPose();
}

void WeaponBehavior::updateAmmoDisplay() {
    for (const auto& text : {AmmoText1, AmmoText2}) {
        if (!text) continue;
        text->ammoGui = bulletsLeft;
        text->ammoGui2 = ammo;
        if (isGun() && !unarmed) text->showMags = doReload;
    }
}

void WeaponBehavior::updatePitch() {
    const float scale = Time::timeScale();
    if (otherfx) otherfx->setPitch(scale);
    // firePitch is the random value Fire() draws for a shot. At half speed a draw of 0.98 plays at
    // 0.49, so slow motion deepens the sound.
    if (firefx) firefx->setPitch(firePitch * scale);
    if (autoFireAsource2) autoFireAsource2->setPitch(firePitch * scale);
}

// Sets canShoot from climbing, sprinting and crawling. sprintState is false while blocked and
// marks that a recovery wait is due once the block ends.
void WeaponBehavior::updateReadiness(float horizontal, float vertical) {
    FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
    if (!walker) return;
    Ironsights* sights = IronsightsComponent.get();
    if (walker->hideWeapon) {
        // Hiding the weapon abandons a half-drawn pull and any offhand grenade; canShoot is turned
        // off in this branch just for climbing.
        CancelWeaponPull(false);
        hideAnimState = true;
        if (PlayerWeaponsComponent) {
            PlayerWeapons& inventory = *PlayerWeaponsComponent;
            inventory.pullGrenadeState = inventory.offhandThrowActive = inventory.grenadeThrownState = false;
        }
        if (walker->lowerGunForClimb) {
            if (sights) sights->climbMove = isGun() ? -0.4f : -1.4f;
            canShoot = sprintState = false;
            return;
        }
    } else {
        hideAnimState = false;
        if (sights) sights->climbMove = 0;
        const InputControl* input = InputComponent.get();
        const bool fireHeld = input && input->fireHold;
        // Sprinting or lying prone can block the gun, but crouching, zooming, a jump or a fall
        // beyond 0.75 lifts the block. Holding fire also lifts it when upright, so a sprinting
        // player can shoot, while a crawling one must stop first.
        const bool conditions = (walker->sprintActive || walker->prone) && !(reloading() && !walker->sprintReload) &&
                                !walker->crouched && !zoomedGun() && !walker->cancelSprint &&
                                !(!walker->grounded && walker->jumping) && walker->fallingDistance <= 0.75f &&
                                !(fireHeld && !walker->prone);
        // With forwardSprintOnly, sideways movement alone does not block the gun unless the player
        // is prone.
        const bool movementBlocks = (walker->forwardSprintOnly ? vertical != 0 : walker->moving) ||
                                    (horizontal != 0 && walker->prone);
        if (!conditions) sprintReloadState = false;
        if (conditions && movementBlocks) {
            sprintState = false;
            canShoot = false;
            return;
        }
    }
    // Stamped just on the first free frame after a block. Fire() counts recoveryTimeAmt from here,
    // so stamping it each frame would keep the wait from running out.
    if (!sprintState) {
        recoveryTime = now();
        sprintState = true;
    }
    canShoot = true;
}

// Fires an animator trigger when the pose changes, not while it lasts, since repeating it would
// restart the animation. It reads canShoot, so it must follow updateReadiness().
void WeaponBehavior::updateSprintPose() {
    const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
    if (!walker) return;
    const bool risingFromProne = walker->midPos < walker->standingCamHeight && walker->proneRisen;
    const bool pose = !canShoot && !walker->hideWeapon && !walker->crouched && !risingFromProne && !reloading() &&
                      !walker->cancelSprint && walker->moving;
    if (pose == sprintAnimState) return;
    if (AnimatorComponent) AnimatorComponent->setTrigger(pose ? kSprinting : kSprintingReverse);
    if (PlayerWeaponsComponent) PlayerWeaponsComponent->sprintSwitchTime = now();
    sprintAnimState = pose;
}

// While fire is held this can give the empty click; while it is up it re-arms that click and
// samples the audio clock.
void WeaponBehavior::updateTriggerUp() {
    const InputControl* input = InputComponent.get();
    if (!input) return;
    if (input->fireHold) {
        if (cantFireState && canShoot && bulletsLeft <= 0 && doReload && ammo <= 0 && !meleeIfNoAmmo && busy()) {
            playOnOtherfx(noammoSnd);
            shooting = false;
            cantFireState = false;
        }
        return;
    }
    // One click per press: the click above and the underwater one in Fire() both use up
    // cantFireState, and letting go restores it.
    cantFireState = true;
    waterFireState = false;
    if (now() - oldTimeChecked > kAudioClockSampleInterval) {
        // A sample taken this frame equals the clock Fire() is about to read, which would look
        // like a stopped clock. The earlier sample is kept for that case, and the frame test stops
        // a second call in one frame from overwriting it.
        if (oldTimeFrame_ != Time::frameCount()) olderTime_ = oldTime;
        oldTime = engine::AudioSettings::dspTime();
        oldTimeFrame_ = Time::frameCount();
        oldTimeChecked = now();
    }
}

// fireModeState allows one switch per press. With burstAndAuto the modes go from semi to burst, to
// automatic and back to semi; without it, semi alternates with the one other mode that burstFire
// selects.
void WeaponBehavior::updateFireMode() {
    const InputControl* input = InputComponent.get();
    if (!input) return;
    const bool pressed = input->fireModePress || input->xboxDpadUpPress;
    if (!pressed) {
        fireModeState = true;
        return;
    }
    if (!fireModeState || !canShoot || reloading() || !busy()) return;
    // A burst under way or a pending release shot must not carry over into the new mode. This
    // happens even when the weapon has no selectable modes.
    burstState = false;
    burstShotsFired = 0;
    doReleaseFire = false;
    if (!fireModeSelectable) return;
    if (semiAuto) {
        semiAuto = false;
        if (burstAndAuto && !burstFire) burstFire = true;
    } else if (burstFire && burstAndAuto) {
        burstFire = false;
    } else {
        semiAuto = true;
    }
    fireModeState = false;
    playOnOtherfx(noammoSnd);
}

// Turns the trigger into calls to Fire(). A fireOnRelease weapon ignores the held button here and
// waits for updatePull() to set doReleaseFire. Automatic fire calls Fire() each frame and leaves
// the rate to its schedule.
void WeaponBehavior::dispatchTrigger() {
    const InputControl* input = InputComponent.get();
    if (!input) return;
    const bool pulled = (input->fireHold && !fireOnRelease && !meleeActive) ||
                        (fireOnRelease && doReleaseFire && !waterFireState);
    if (!pulled) {
        semiState = false;
        burstHold = false;
    } else if (semiAuto) {
        // A refused press is not spent: held through a reload, it fires once the gun can.
        if (!semiState && Fire()) semiState = true;
    } else if (burstFire) {
        // A press starts the burst and burstHold stops the same press from starting another. With
        // burstShots at 3, Fire() is tried each frame while the count is 0, 1 or 2; at 3 the burst
        // ends, and the trigger must come up before the next.
        if (!burstState && !burstHold) {
            burstState = true;
            if (burstShotsFired < burstShots) burstHold = true;
        }
    } else {
        Fire();
    }

    // burstState drives the rest of the burst, so it runs on after the trigger is let go.
    if (!burstState || !burstFire) return;
    const bool switching = PlayerWeaponsComponent && PlayerWeaponsComponent->switching;
    int count = burstShotsFired;
    // A reload, weapon switch, sprint block or unfinished readying cancels the burst rather than
    // pausing it, so it does not resume later.
    if (!(canShoot && !reloading() && !switching && now() > startTime + readyTimeAmt)) {
        burstState = false;
        burstShotsFired = 0;
        count = 0;
    }
    if (count >= burstShots) {
        burstState = false;
        burstShotsFired = 0;
    } else if (burstState) {
        Fire();
    }
}

// Draws while held, then releases, then asks for the shot. With pullTime 0.5 and releaseTime 0.2,
// a quick tap at 0 starts the release just after 0.5 and fires just after 0.7, if the weapon is
// already readied. fireOnReleaseState marks a draw still to be released, releaseAnimState a shot
// still to be sent.
void WeaponBehavior::updatePull() {
    const InputControl* input = InputComponent.get();
    PlayerWeapons* inventory = PlayerWeaponsComponent.get();
    const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
    const bool rotating = CameraControlComponent && CameraControlComponent->rotating;
    if (!input || ammo < 1 || meleeActive || rotating || (inventory && inventory->displayingGrenade) ||
        (walker && (walker->holdingObject || walker->hideWeapon)) || hideAnimState)
        return;
    // pullGrenadeState stands in for the fire button when this weapon is the offhand grenade.
    const bool grenadeHeld = inventory && inventory->grenadeWeapon == weaponNumber && inventory->pullGrenadeState;
    const bool pulling = (input->fireHold && !(inventory && inventory->offhandThrowActive)) || grenadeHeld;
    // A new draw waits until both the last shot's fireRate and the last release have run out.
    if (pulling && now() - shootStartTime > fireRate && now() > releaseTimer + releaseTime) {
        // fireHoldMult is the share of a full draw: held 1 second of a maxHoldTime of 2, it is
        // 0.5. The last step may carry it slightly past 1, and a maxHoldTime of zero never reaches
        // the division.
        if (fireHoldTimer < maxHoldTime) {
            fireHoldTimer += Time::deltaTime();
            fireHoldMult = fireHoldTimer / maxHoldTime;
        }
        // releaseAnimState stays set until the shot is requested, so the draw starts once per
        // pull.
        if (!pullAnimState && !releaseAnimState) {
            setModelTrigger(kPull);
            if (tpWeaponAnimType == static_cast<int>(BodyWeaponType::Bow)) {
                setBodyTrigger(kBowPull);
                if (!proneBody()) setBodyTrigger(tpBowAnim.get(), kBowPull);
            }
            if (doCamPullAnim1) setCameraTrigger(kCamMeleeSwingRight, CamPullAnim1speed);
            if (doCamPullAnim2) setCameraTrigger(kCamSwitch, CamPullAnim2speed);
            if (pullSnd) playOnOtherfx(pullSnd);
            pullTimer = now();
            pullAnimState = releaseAnimState = fireOnReleaseState = true;
            doReleaseFire = false;
        }
        // Cleared after the draw has begun, so a tap of the grenade button still gives a whole
        // throw. The release phase takes over from the next frame.
        if (grenadeHeld && !input->grenadeHold) inventory->pullGrenadeState = false;
        return;
    }
    if (fireOnReleaseState && now() > pullTimer + pullTime && now() > startTime + readyTimeAmt) {
        pullAnimState = false;
        releaseTimer = now();
        if (!(doReload && reloading())) {
            setModelTrigger(kFire);
            if (tpWeaponAnimType == static_cast<int>(BodyWeaponType::Thrown)) setBodyTrigger(kThrow);
            setBodyTrigger(tpBowAnim.get(), kRelease);
            if (doCamReleaseAnim1) setCameraTrigger(kCamMeleeSwingRight, CamReleaseAnim1speed);
            if (doCamReleaseAnim2) setCameraTrigger(kCamSwitch, CamReleaseAnim2speed);
        }
        fireOnReleaseState = false;
    }
    // The shot comes once the release animation has had its time. Clearing releaseAnimState makes
    // the request a single one, and a reload in progress drops it.
    if (!fireOnReleaseState && now() > releaseTimer + releaseTime) {
        if (releaseAnimState) {
            if (!reloading()) doReleaseFire = true;
            if (otherfx) otherfx->stop();
            releaseAnimState = false;
        }
        if (inventory && inventory->offhandThrowActive && inventory->grenadeWeapon == weaponNumber)
            inventory->grenadeThrownState = true;
    }
}

// Clearing the flags together keeps updatePull() from reaching its release phase, so a cancelled
// draw ends without a shot.
void WeaponBehavior::CancelWeaponPull(bool neutralAnim) {
    fireOnReleaseState = pullAnimState = releaseAnimState = false;
    fireHoldTimer = fireHoldMult = 0;
    if (otherfx) otherfx->stop();
    if (neutralAnim && weaponNumber != 0) setModelTrigger(kNeutral);
}

void WeaponBehavior::updateOffhandMelee() {
    const InputControl* input = InputComponent.get();
    const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
    const bool rotating = CameraControlComponent && CameraControlComponent->rotating;
    // Done before the early returns below, so a swing still ends while the player holds an object
    // or the weapon is hidden.
    if (now() > lastMeleeTime + meleeAttackTime) {
        meleeActive = false;
        if (!magazineReload()) meleeBlendState = false;
    }
    if (!input || (walker && (walker->holdingObject || walker->hideWeapon)) || rotating) return;
    if (MouseLookComponent && MouseLookComponent->inputY <= kSteepDownLook && !allowDownwardMelee) return;
    // With meleeIfNoAmmo, pressing fire on a gun with nothing loaded or in reserve swings instead.
    const bool requested = input->meleePress || (isGun() && meleeIfNoAmmo && ammo == 0 && bulletsLeft == 0 &&
                                                 input->firePress);
    const bool offhandThrow = PlayerWeaponsComponent && PlayerWeaponsComponent->offhandThrowActive;
    const bool crawling = walker && walker->prone && walker->moving;
    // A nonzero fireHoldMult means a draw has begun, and a swing may not interrupt it.
    if (!requested || meleeActive || now() - shootStartTime <= fireRate || now() <= lastMeleeTime + meleeAttackTime ||
        offhandThrow || fireHoldMult != 0 || now() <= startTime + readyTimeAmt || crawling || burstState)
        return;
    // Must be set before Fire(), which skips its ammo, reload and readiness checks for a swing and
    // plays the melee sound.
    meleeActive = true;
    lastMeleeTime = now();
    meleeBlendState = true;
    // Clears the shot schedule; otherwise a shot fired moments ago could make Fire() refuse the
    // swing as too early.
    lastFireTime = nextFireTime = 0;
    stopRoutine("Reload");
    if (IronsightsComponent) IronsightsComponent->reloading = false;
    if (otherfx) otherfx->setClip({});
    Fire();
}
