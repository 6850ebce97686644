// The per-frame half of the walker: stance toggles with their clearance checks,
// the move friction, and jumping and landing.
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/input_control.h"
#include "weapons/weapon_pivot.h"

using engine::Time;
using engine::Vector3;

namespace {

bool clear(const Vector3& bottom, const Vector3& top, float radius, int mask) {
    return !engine::Physics::checkCapsule(bottom, top, radius, mask, engine::QueryTriggers::Ignore);
}

}  // namespace

// The probe points come first because the stance checks test against them. The jump comes last and
// sees this frame's stance: standing up by jump sets landStartTime to now, so the same press can't
// also launch a jump.
void FPSRigidBodyWalker::onUpdate() {
    updateProbePoints();
    turnWithCamera();
    if (!InputComponent) return;
    const InputControl& input = *InputComponent;
    if (allowCrouch) updateCrouch(input);
    if (allowProne) {
        updateProne(input);
        if (input.jumpHold && (crouched || prone) && roomToStand()) {
            crouched = prone = false;
            camDampSpeed = 0.2f;
            lastProneTime = lastCrouchTime = landStartTime = Time::time();
        }
        updateProneRisen();
    }
    updateCrouchRisen();
    updateFriction();
    updateJump(input);
}

void FPSRigidBodyWalker::updateProbePoints() {
    const float r = capsule ? capsule->radius() : 0.5f;
    // A tenth slimmer than the body, so a wall that merely touches the capsule's side doesn't
    // count as blocking.
    capsuleCheckRadius = 0.9f * r;
    const Vector3 pos = transform().position();
    const float bottom = capsuleBottom();
    // These are sphere centres, not capsule ends. The extra 0.1 keeps the lower sphere off the
    // floor; the tops subtract it again. With radius 0.5 and standing height 2, the base is 0.6
    // above the feet and the top 1.5, which is height minus radius.
    probeBase_ = {pos.x, bottom + r + 0.1f, pos.z};
    standTop_ = probeBase_ + worldUp_ * (standingCapsuleheight - 0.1f - 2 * r);
    crouchTop_ = probeBase_ + worldUp_ * (crouchingCapsuleHeight - 0.1f - 2 * r);
    const Vector3 up = transform().up();
    eyePos = pos + up * (pos.y - bottom) + up * eyeHeight;
}

bool FPSRigidBodyWalker::roomToStand() const { return clear(probeBase_, standTop_, capsuleCheckRadius, clipMask); }

bool FPSRigidBodyWalker::roomToStandFromCrouch() const {
    // The test starts 0.75 above the body's position instead of near the feet, so low obstacles
    // beside a crouched player don't stop them from rising.
    return clear(transform().position() + transform().up() * 0.75f, standTop_, capsuleCheckRadius, clipMask);
}

bool FPSRigidBodyWalker::roomToCrouch() const {
    const float r = capsule ? capsule->radius() : 0.5f;
    return clear(probeBase_, crouchTop_, r, clipMask);
}

void FPSRigidBodyWalker::turnWithCamera() {
    if (!CameraObj) return;
    // Only yaw is copied, so looking up or down never tilts the capsule.
    const float yaw = CameraObj->transform().eulerAngles().y;
    transform().setRotation(engine::Quaternion::euler(0, yaw, 0));
}

void FPSRigidBodyWalker::updateCrouch(const InputControl& input) {
    const float now = Time::time();
    if (input.crouchHold && !swimming && !climbing) {
        // crouchState allows one toggle per press. It is set only once the delay has passed, so a
        // button held through the delay still acts, while a rise refused for lack of room needs a
        // new press.
        if (crouchState || now - lastCrouchTime <= crouchDelay) return;
        crouchState = true;
        // Prone is looked at first: lying down clears crouchRisen, and a crouch press there means "get up onto
        // the knees", not "stand up from a crouch".
        if (prone) {
            if (roomToCrouch()) {
                crouched = true;
                crouchRisen = false;
                camDampSpeed = 0.15f;
                prone = false;
                lastCrouchTime = lastProneTime = now;
            }
            sprintActive = false;
        } else if (crouched || !crouchRisen) {
            if (roomToStandFromCrouch()) {
                camDampSpeed = 0.2f;
                crouched = false;
                lastCrouchTime = now;
            }
        } else {
            camDampSpeed = 0.1f;
            crouched = true;
            lastCrouchTime = lastProneTime = now;
            sprintActive = false;
        }
        return;
    }
    crouchState = false;
    // Sprinting, climbing and swimming end a crouch without a press. If there is no room, this is
    // tried again on later frames. lastCrouchTime is left alone, so the next press isn't delayed.
    if (crouched && (sprintActive || climbing || swimming) && roomToStandFromCrouch()) {
        camDampSpeed = 0.2f;
        crouched = false;
    }
}

void FPSRigidBodyWalker::updateProne(const InputControl& input) {
    const float now = Time::time();
    if (input.proneHold && !swimming && !climbing && grounded) {
        // The same one-toggle latch as in updateCrouch, here also requiring ground under the
        // player.
        if (proneState || now - lastProneTime <= proneDelay) return;
        proneState = true;
        if (prone) {
            if (roomToStand()) {
                camDampSpeed = 0.2f;
                prone = false;
            }
        } else {
            camDampSpeed = 0.1f;
            crouched = false;
            prone = true;
            sprintActive = false;
        }
        lastProneTime = lastCrouchTime = now;
        // Both flags drop on either change of stance and come back only when the camera has
        // climbed past the heights tested in updateProneRisen and updateCrouchRisen.
        crouchRisen = proneRisen = false;
        return;
    }
    proneState = false;
    if (prone && (sprintActive || climbing || swimming) && roomToStand()) {
        camDampSpeed = 0.2f;
        prone = false;
    }
}

float FPSRigidBodyWalker::cameraHeightAboveBody() const {
    return CameraObj ? CameraObj->transform().position().y - transform().position().y : midPos;
}

void FPSRigidBodyWalker::updateProneRisen() {
    if (cameraHeightAboveBody() > 0.95f * standingCamHeight) {
        camDampSpeed = 0.1f;
        if (!prone) proneRisen = true;
    }
    // updateFriction runs later in the frame, so moving still holds the previous frame's value
    // here.
    proneMove = moving && prone;
}

void FPSRigidBodyWalker::updateCrouchRisen() {
    if (cameraHeightAboveBody() > 0.5f * crouchingCamHeight && !crouchRisen) {
        camDampSpeed = 0.1f;
        crouchRisen = true;
    }
}

void FPSRigidBodyWalker::updateFriction() {
    moving = std::fabs(inputY) > 0.15f || std::fabs(inputX) > 0.15f;
    // The material is touched only when moving changes, not each frame. A moving body takes the
    // lower of the two frictions so it slides along walls; a resting one takes the higher so it
    // doesn't creep down slopes.
    if (!lowerMoveFriction || !capsule || moving == frictionState) return;
    frictionState = moving;
    engine::PhysicMaterial material = capsule->material();
    if (moving) {
        material.frictionCombine = engine::CombineMode::Minimum;
        material.friction = 0.01f;
    } else {
        material.frictionCombine = engine::CombineMode::Maximum;
        material.friction = 1;
    }
    capsule->setMaterial(material);
}

void FPSRigidBodyWalker::updateJump(const InputControl& input) {
    const float now = Time::time();
    if (!grounded) {
        // Landing effects are re-armed only after 0.2 s in the air, so brief losses of contact on
        // bumps stay silent.
        if (now - airTime > 0.2f) landState = false;
        return;
    }
    if (jumping) {
        // The ground check can still report contact just after take-off; without this 0.1 s the
        // jump would end as soon as it began.
        if (now - jumpTimer > 0.1f) {
            if (!inWater) playLanding();
            triggerCamera(kCamLand);
            jumpfxstate = true;
            jumpBtn = false;
            jumping = false;
        }
    } else if (allowJumping && input.jumpPress) {
        const bool zoomBlocks = FPSPlayerComponent && FPSPlayerComponent->zoomed;  // no weapon allows a zoomed jump yet
        // The ground counts as too steep only when both the ray and the capsule contact say so,
        // and water overrides them.
        const bool ground = !(rayTooSteep && capsuleTooSteep) || inWater;
        if (!zoomBlocks && jumpBtn && !crouched && !prone && !belowWater && canWaterJump && !climbing &&
            now - landStartTime > antiBunnyHopFactor && ground) {
            jumpTimer = now;
            if (jumpfxstate) {
                playClip(jumpfx, 1);
                jumpfxstate = false;
            }
            if (WeaponPivot* pivot = weaponPivot()) pivot->PlayJumpAnim();
            triggerCamera(kCamJump);
            // This is the speed that reaches height jumpSpeed under plain gravity: 1 at -9.81
            // gives about 4.43. applyGravity adds a second pull of the same size in the air, so
            // the real rise is nearer half of that.
            if (RigidbodyComponent)
                RigidbodyComponent->addForce(Vector3::up() * std::sqrt(-2 * jumpSpeed * engine::Physics::gravity().y),
                                             engine::ForceMode::VelocityChange);
            jumping = true;
        }
    }
    // Landing from a jump clears jumpBtn; it returns only with the button up and the delay over,
    // so holding jump doesn't bounce the player.
    if (!input.jumpHold && now - landStartTime > antiBunnyHopFactor) jumpBtn = true;
}

void FPSRigidBodyWalker::playLanding() {
    if (!landfx || landState) return;
    playClip(landfx, 1);
    if (WeaponPivot* pivot = weaponPivot()) pivot->PlayLandAnim();
    landState = true;
}
