// The physics-step half of the walker: input after the obstacle and sprint rules,
// sprint and stamina, speed, stance height and leaning. Ground, water and the
// velocity change itself live in movement_ground.cpp.
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "platform/camera_effects/radial_blur.h"
#include "player/camera_control.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/input_control.h"

using engine::Time;
using engine::Vector3;
namespace mathf = engine::mathf;

namespace {

float signOf(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }

}  // namespace

// The probes come first because the casts below read them. grounded still holds the previous
// step's answer, since checkGround runs after the stance work. climbAndSwim has to precede
// applyMoveForce, which reads verticalSpeedAmt, and applyGravity, whose swim force builds on the
// speed it set. A stopped clock or a missing InputComponent skips the whole step.
void FPSRigidBodyWalker::onFixedUpdate() {
    if (Time::timeScale() == 0 || !InputComponent) return;
    const InputControl& input = *InputComponent;
    const float dt = Time::deltaTime();
    const float pitch = currentPitch();
    updateStepProbes();

    if (hitPoints() > 1)
        readMoveInput(input, pitch, dt);
    else
        inputX = inputY = 0;  // a dead player's last push must not keep the friction and sprint rules going
    updateWeaponLowering();
    if (grounded) {
        // A crouched player does not step up. Dating the last step 0.4 s back also closes the 0.3
        // s window that the camera smoothing and checkGround go by.
        if (crouched)
            lastStepTime = Time::time() - 0.4f;
        else
            stepUp();
        if (CameraControlComponent)
            CameraControlComponent->camSmoothSpeed = Time::time() - lastStepTime < 0.3f ? 0.12f : cameraSmoothSpeedAmt;
        // falling is still set on the first grounded step, so land runs once per fall.
        if (falling) land();
        // updateSprint decides sprintActive, updateStamina turns it into canRun, and updateSpeed
        // and updateLean read canRun, so these calls must keep their order.
        updateSprint(input);
        updateStamina();
        updateSpeed(dt);
        updateStanceHeight(dt);
        updateLean(input);
    } else {
        updateAirborne();
    }
    if ((climbing || swimming) && !jumping) climbAndSwim(pitch);
    updateDrowning();
    checkGround();
    checkSlope();
    // Serves applyMoveForce now and the obstacle sweep of readMoveInput in the next step. With
    // diagonalStrafeAmt 0.7, full input on both axes gives about 0.99 of the straight speed
    // instead of 1.41.
    limitStrafeSpeed = std::fabs(inputX) > 0.5f && std::fabs(inputY) > 0.5f ? diagonalStrafeAmt : 1;
    applyMoveForce(input);
    applyGravity(input);
}

void FPSRigidBodyWalker::updateStepProbes() {
    const float r = capsule ? capsule->radius() : 0.5f;
    const float height = capsule ? capsule->height() : standingCapsuleheight;
    const Vector3 pos = transform().position();
    p1_ = pos;
    p2_ = prone ? pos + worldUp_ * (height * 0.4f) : pos + transform().up() * (height * 0.45f);
    // Upright or crouched, the obstacle sweep reaches 0.5 plus a fifth of playerHeightMod; prone
    // it reaches only a quarter of the radius.
    capsuleCastDist_ = prone ? 0.25f * r : 0.2f * playerHeightMod + 0.5f;
    sweepBase_ = prone ? pos : pos - worldUp_ * (0.3f * r);
    sweepHeight_ = pos + worldUp_ * (r * (prone ? 0.25f : crouched ? 0.5f : 0.75f));
    // applyMoveForce measures its push against this reading, taken before climbAndSwim changes the
    // body's velocity.
    velocity_ = RigidbodyComponent ? RigidbodyComponent->velocity() : Vector3::zero();
}

// Turns the raw axes into inputX and inputY, then eases the smoothed pair toward them. The sprint
// rules here go by the previous step's sprintActive, since updateSprint runs afterwards.
void FPSRigidBodyWalker::readMoveInput(const InputControl& input, float pitch, float dt) {
    const float r = capsule ? capsule->radius() : 0.5f;
    const float dz = input.deadzone;
    const bool sprinting = sprintActive;
    const bool proneLookCut = prone && pitch > 25;
    float yRate = InputLerpSpeed;
    const Vector3 checkDirection =
        transform().transformDirection(Vector3{input.moveX * limitStrafeSpeed, 0, input.moveY * limitStrafeSpeed});

    engine::RaycastHit hit;
    const bool swept = checkDirection.sqrMagnitude() > 0 &&
                       engine::Physics::capsuleCast(sweepBase_, sweepHeight_, 0.45f * r, checkDirection.normalized(),
                                                    hit, capsuleCastDist_, clipMask, engine::QueryTriggers::Ignore);
    const float now = Time::time();
    // On the ground a fixed collider blocks. Within 0.5 s of airTime a solid collider blocks
    // whether or not it has a rigidbody.
    const bool blocks = swept && !climbing && hit.collider && !hit.collider->isTrigger() &&
                        ((!hit.rigidbody && grounded) || now - airTime < 0.5f);
    if (blocks) {
        // Against an obstacle only backing away is let through. At a step of 0.02 s the rate of
        // 128 makes the lerp factor 2.56, past the 1 at which a lerp has reached its target.
        inputY = input.moveY < -dz && !proneLookCut ? input.moveY : 0;
        yRate = 128;
    } else if (swept && !climbing) {
        // The sweep hit something that does not block, such as a loose body on the ground; forward
        // input is kept, so the player can push against it.
        inputY = std::fabs(input.moveY) > dz && !proneLookCut ? input.moveY : 0;
    } else {
        if (sprinting) {
            // With forwardSprintOnly the axis is pinned to 1 whatever the key does; updateSprint
            // ends the sprint once moveY is 0 or below.
            inputY = forwardSprintOnly ? 1.0f
                                       : mathf::lerp(inputY, std::fabs(input.moveY) > dz ? signOf(input.moveY) : 0,
                                                     dt * InputLerpSpeed);
        } else if (proneLookCut) {
            // Zeroing the smoothed value as well stops the crawl at once instead of letting it
            // glide out.
            inputY = inputYSmoothed = 0;
        } else {
            inputY = std::fabs(input.moveY) > dz ? input.moveY : 0;
        }
        yRate = swimming ? 3 : InputLerpSpeed;
    }
    const float xRate = swimming ? 3 : InputLerpSpeed;
    // A sprint snaps sideways input to full or none: 0.5 becomes 1 and 0.3 becomes 0.
    if (sprinting)
        inputX = std::fabs(input.moveX) > 0.4f ? signOf(input.moveX) : 0;
    else if (proneLookCut)
        inputX = inputXSmoothed = 0;
    else
        inputX = input.moveX;
    if (FPSPlayerComponent && FPSPlayerComponent->restarting) inputX = inputY = 0;
    inputXSmoothed = mathf::lerp(inputXSmoothed, inputX, dt * xRate);
    inputYSmoothed = mathf::lerp(inputYSmoothed, inputY, dt * yRate);
}

void FPSRigidBodyWalker::updateWeaponLowering() {
    const bool lower =
        (holdingBreath && lowerGunForSwim) || (climbing && lowerGunForClimb) || (holdingObject && lowerGunForHold);
    // The weapons read hideWeapon; grenade pulls and weapon pulls are cancelled by them once they exist.
    hideWeapon = lower;
    hideState = lower;
}

void FPSRigidBodyWalker::updateSprint(const InputControl& input) {
    const float now = Time::time();
    if (std::fabs(inputY) > 0.4f) {
        sprintActive = true;
        AnimatedCross(5);
    } else {
        CrossScale_ = 0.6f;
        setCrossScales(0.6f, 0.8f);
    }

    if (allowSprinting) {
        const bool movementInput = inputY != 0 || (inputX != 0 && !forwardSprintOnly);
        if (movementInput) {
            if (input.sprintHold && !sprintStartState) {
                sprintStart = now;
                sprintActive = !sprintActive;
                sprintStartState = true;
                sprintEndState = false;
            } else if (!input.sprintHold && sprintStartState && !sprintEndState) {
                sprintEnd = now;
                if (sprintEnd - sprintStart > sprintDelay * Time::timeScale()) sprintActive = false;
                sprintEndState = true;
                sprintStartState = false;
            }
        } else if (!input.sprintHold) {
            sprintActive = false;
        }
    }

    const bool zoomed = FPSPlayerComponent && FPSPlayerComponent->zoomed;
    // cancelSprint outlasts the step only while zoom is held: updateStamina, called next, clears
    // it when sprintActive is false and zoomHold is up. Until then it keeps the player from
    // running.
    const bool cancel =
        (sprintActive && input.fireHold) || (zoomed && input.fireHold) ||
        (forwardSprintOnly && ((inputY <= 0 && inputX != 0) || InputComponent->moveY <= 0 || inputY < 0)) ||
        (jumping && jumpCancelsSprint) || swimming || climbing || (limitedSprint && staminaForSprintAmt <= 0);
    if (cancel) {
        sprintActive = false;
        cancelSprint = true;
    }
    if (RadialBlurComponent) RadialBlurComponent->setEnabled(sprintActive);

    // breathFxState limits the clip to one per exhaustion; updateStamina clears it when stamina
    // comes back.
    if (limitedSprint && staminaForSprintAmt <= 0 && !breathFxState && catchBreathSound && catchBreath) {
        playClip(catchBreath, 1);
        breathFxState = true;
    }
}

// Decides whether the player really runs, and spends or refills stamina. With limitedSprint the
// store is counted in seconds of running: starting from 5, a run of 3 s leaves 2.
void FPSRigidBodyWalker::updateStamina() {
    const float now = Time::time();
    const float dt = Time::deltaTime();
    const InputControl& input = *InputComponent;
    if (sprintActive && limitedSprint && staminaForSprintAmt <= 0) staminaDepleted = true;
    const bool runs = sprintActive && ((forwardSprintOnly && inputY > 0) || (!forwardSprintOnly && moving)) &&
                      !crouched && !prone && !cancelSprint;
    if (runs) {
        canRun = true;
        if (FPSPlayerComponent) FPSPlayerComponent->zoomed = false;
        sprintStopState = true;
        if (limitedSprint && staminaForSprintAmt > 0) {
            staminaForSprintAmt -= dt;
            // The run that empties the stamina is the one that has to wait for the refill.
            if (staminaForSprintAmt <= 0) staminaDepleted = true;
        }
        return;
    }
    if (!sprintActive && cancelSprint && !input.zoomHold) cancelSprint = false;
    // Stamps the end of a run once, on the first step without one; the refill wait counts from
    // this time.
    if (sprintStopState) {
        sprintStopTime = now;
        sprintStopState = false;
    }
    canRun = false;
    // With sprintRegenWait an emptied store comes back whole after sprintRegenTime. A store that
    // was only partly used refills at one per second, as it does without the wait.
    if (sprintRegenWait && staminaDepleted) {
        if (now - sprintStopTime > sprintRegenTime) {
            staminaForSprintAmt = staminaForSprint;
            staminaDepleted = false;
            breathFxState = false;
        }
    } else if (staminaForSprintAmt < staminaForSprint) {
        staminaForSprintAmt = std::fmin(staminaForSprintAmt + dt, staminaForSprint);
        if (!sprintRegenWait) breathFxState = false;
    }
}

void FPSRigidBodyWalker::updateSpeed(float dt) {
    if (canRun) {
        // Gains 12 per second, so going from 4 to 10 takes 0.5 s; within 0.1 of the target the
        // speed is left alone.
        if (std::fabs(speed - sprintSpeed) > 0.1f) speed = mathf::moveTowards(speed, sprintSpeed, 12 * dt);
    } else {
        speed = mathf::moveTowards(speed, swimming ? swimSpeed : walkSpeed * moveSpeedMult, 16 * dt);
    }
    // Each of these factors slides at 1 per second, so a percentage of 0.5 takes half a second to
    // reach from 1. applyMoveForce multiplies them together with speed.
    zoomSpeedAmt = mathf::moveTowards(zoomSpeedAmt, zoomSpeed ? zoomSpeedPercentage : 1, dt);
    // midPos is the previous step's value, since updateStanceHeight runs after this.
    crouchSpeedAmt =
        mathf::moveTowards(crouchSpeedAmt, crouched || midPos < standingCamHeight ? crouchSpeedPercentage : 1, dt);
    proneSpeedAmt =
        mathf::moveTowards(proneSpeedAmt, prone && midPos < standingCamHeight ? proneSpeedPercentage : 1, dt);
    speedAmtY = mathf::moveTowards(speedAmtY, inputY < 0 ? backwardSpeedPercentage : 1, dt);
    speedAmtX = mathf::moveTowards(speedAmtX, inputX != 0 && inputY == 0 ? strafeSpeedPercentage : 1, dt);
}

void FPSRigidBodyWalker::updateStanceHeight(float dt) {
    if (Time::timeSinceLevelLoad() <= 0.5f || !capsule) return;
    // Scales the height changes with the player's size: playerHeightMod 0 gives 1 and 2.24 gives
    // 2.
    const float k = playerHeightMod / 2.24f + 1;
    const bool thirdPerson = CameraControlComponent && CameraControlComponent->thirdPersonActive;
    // Lying down or dying sets the capsule height in one go, whereas crouching and standing up
    // ease toward theirs.
    if (prone || hitPoints() < 1) {
        midPos = proneCamHeight;
        capsule->setHeight(crouchingCapsuleHeight / 1.15f);
    } else if (crouched) {
        midPos = crouchingCamHeight;
        // With k at 1 and a step of 0.02 s the capsule shrinks by 0.08 a step, and fmax stops it
        // at the crouching height.
        if (capsule->height() > crouchingCapsuleHeight)
            capsule->setHeight(std::fmax(capsule->height() - 4 * k * dt, crouchingCapsuleHeight));
    } else {
        midPos = standingCamHeight;
        // Rises at 8 * k per second in third person and 3.6 * k in first person.
        const float rate = thirdPerson ? 4 * 2 * k : 4 * 0.9f * k;
        if (capsule->height() < standingCapsuleheight)
            capsule->setHeight(std::fmin(capsule->height() + rate * dt, standingCapsuleheight));
    }
}

void FPSRigidBodyWalker::updateLean(const InputControl& input) {
    if (!allowLeaning || leanDistance <= 0) {
        if (leanCol) leanCol->setEnabled(false);
        leanAmt = 0;
        return;
    }
    leanAmt = 0;
    // Holding both lean keys cancels out.
    const bool oneSide = input.leanLeftHold != input.leanRightHold;
    if (Time::timeSinceLevelLoad() > 0.5f && hitPoints() >= 1 && !canRun && !prone && grounded && oneSide && capsule) {
        const float factor = crouched ? crouchLeanAmt : standLeanAmt;
        const float r = capsule->radius();
        const Vector3 pos = transform().position();
        const Vector3 bottom = crouched ? pos : pos + worldUp_ * r;
        const Vector3 top = pos + worldUp_ * (0.5f * capsule->height() - r);
        const Vector3 side = input.leanLeftHold ? -transform().right() : transform().right();
        engine::RaycastHit hit;
        // A lean is all or nothing: a hit anywhere within reach leaves leanAmt at 0. With
        // leanDistance 0.5 and factor 0.8, a clear left side gives -0.4.
        if (!engine::Physics::capsuleCast(bottom, top, 0.8f * r, side, hit, leanDistance * factor, clipMask,
                                          engine::QueryTriggers::Ignore))
            leanAmt = (input.leanLeftHold ? -1.0f : 1.0f) * leanDistance * factor;
    }
    if (sphereCol && sphereCol->enabled()) {
        Vector3 centre = sphereCol->center();
        // The sphere jumps to the full offset at once, while leanPos below eases after it.
        centre.x = leanAmt;
        sphereCol->setCenter(centre);
    }
    leanPos = mathf::smoothDamp(leanPos, leanAmt, leanVelocity_, 0.1f, mathf::infinity, Time::deltaTime());
    if (leanCol) {
        // Goes by the target and not the eased position, so the collider is on from the first step
        // of a lean.
        leanCol->setEnabled(std::fabs(leanAmt) > 0.1f);
        leanCol->setHeight(crouched ? 0.75f : 1.5f);
    }
}
