/*
 * Prepares the player's movement component and supplies the small helpers that its movement code
 * can share. Enabling finds the physics parts on the player's own object; starting then links the
 * camera, input and player components and derives probe sizes, jump speed and sprint delay from
 * the settings. The start step relies on the capsule and lean collider already found by the enable
 * step. Nearly all links are optional, so helpers test them and fall back to a default or do
 * nothing. Fall damage and crosshair scaling reach the player through the same link.
 */
#include "player/fps_rigid_body_walker.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "platform/camera_effects/radial_blur.h"
#include "player/camera_control.h"
#include "player/fps_player.h"
#include "player/input_control.h"
#include "player/smooth_mouse_look.h"
#include "player/volumes/footsteps.h"
#include "weapons/play_audio_at_pos.h"
#include "weapons/weapon_pivot.h"

ENGINE_REGISTER_COMPONENT(FPSRigidBodyWalker);

// The text name and the member name are separate: "_MainCamera" stands for MainCamera_, so
// renaming a member need not change its text name. Only settings, object links and clips are
// listed; running state such as inputX is not.
void FPSRigidBodyWalker::describe(engine::TypeBuilder<FPSRigidBodyWalker>& t) {
    using W = FPSRigidBodyWalker;
    t.field("walkSpeed", &W::walkSpeed)
        .field("sprintSpeed", &W::sprintSpeed)
        .field("swimSpeed", &W::swimSpeed)
        .field("jumpSpeed", &W::jumpSpeed)
        .field("climbSpeed", &W::climbSpeed)
        .field("moveSpeedMult", &W::moveSpeedMult)
        .field("InputLerpSpeed", &W::InputLerpSpeed)
        .field("diagonalStrafeAmt", &W::diagonalStrafeAmt)
        .field("backwardSpeedPercentage", &W::backwardSpeedPercentage)
        .field("crouchSpeedPercentage", &W::crouchSpeedPercentage)
        .field("proneSpeedPercentage", &W::proneSpeedPercentage)
        .field("strafeSpeedPercentage", &W::strafeSpeedPercentage)
        .field("zoomSpeed", &W::zoomSpeed)
        .field("zoomSpeedPercentage", &W::zoomSpeedPercentage)
        .field("allowSprinting", &W::allowSprinting)
        .field("sprintMode", &W::sprintMode)
        .field("limitedSprint", &W::limitedSprint)
        .field("staminaForSprint", &W::staminaForSprint)
        .field("sprintRegenWait", &W::sprintRegenWait)
        .field("sprintRegenTime", &W::sprintRegenTime)
        .field("catchBreathSound", &W::catchBreathSound)
        .field("forwardSprintOnly", &W::forwardSprintOnly)
        .field("sprintReload", &W::sprintReload)
        .field("jumpCancelsSprint", &W::jumpCancelsSprint)
        .field("allowProne", &W::allowProne)
        .field("allowJumping", &W::allowJumping)
        .field("allowCrouch", &W::allowCrouch)
        .field("allowLeaning", &W::allowLeaning)
        .field("leanDistance", &W::leanDistance)
        .field("standLeanAmt", &W::standLeanAmt)
        .field("crouchLeanAmt", &W::crouchLeanAmt)
        .field("leanObj", &W::leanObj)
        .field("lowerGunForClimb", &W::lowerGunForClimb)
        .field("lowerGunForSwim", &W::lowerGunForSwim)
        .field("lowerGunForHold", &W::lowerGunForHold)
        .field("jumpingAnims", &W::jumpingAnims)
        .field("holdBreathDuration", &W::holdBreathDuration)
        .field("drownDamage", &W::drownDamage)
        .field("slopeLimit", &W::slopeLimit)
        .field("maxStepHeight", &W::maxStepHeight)
        .field("stepDelay", &W::stepDelay)
        .field("lowerMoveFriction", &W::lowerMoveFriction)
        .field("verticalSpeedLimit", &W::verticalSpeedLimit)
        .field("fallDamageThreshold", &W::fallDamageThreshold)
        .field("fallDamageMultiplier", &W::fallDamageMultiplier)
        .field("antiBunnyHopFactor", &W::antiBunnyHopFactor)
        .field("crouchDelay", &W::crouchDelay)
        .field("proneDelay", &W::proneDelay)
        .field("standingCamHeight", &W::standingCamHeight)
        .field("crouchingCamHeight", &W::crouchingCamHeight)
        .field("proneCamHeight", &W::proneCamHeight)
        .field("standingCapsuleheight", &W::standingCapsuleheight)
        .field("crouchingCapsuleHeight", &W::crouchingCapsuleHeight)
        .field("eyeHeight", &W::eyeHeight)
        .field("clipMask", &W::clipMask)
        .field("mainObj", &W::mainObj)
        .field("CameraObj", &W::CameraObj)
        .field("weaponObj", &W::weaponObj)
        .field("_MainCamera", &W::MainCamera_)
        .field("jumpfx", &W::jumpfx)
        .field("gasp", &W::gasp)
        .field("catchBreath", &W::catchBreath)
        .operation("CalculateFallingDamage", &W::CalculateFallingDamage)
        .operation("AnimatedCross", &W::AnimatedCross);
}

void FPSRigidBodyWalker::onEnable() {
    engine::Object& self = object();
    RigidbodyComponent = self.getComponent<engine::Rigidbody>();
    if (RigidbodyComponent) {
        // Contacts and torques can then not tip the body over, which capsuleBottom relies on when
        // it measures straight down.
        RigidbodyComponent->setFreezeRotation(true, true, true);
        RigidbodyComponent->setUseGravity(true);
    }
    capsule = self.getComponent<engine::CapsuleCollider>();
    // Stays empty without a lean object, and the setup in onStart is then skipped.
    if (leanObj) leanCol = leanObj->getComponent<engine::CapsuleCollider>();
    sphereCol = self.getComponent<engine::SphereCollider>();
}

// Order matters here: the capsule gets its standing height before the probe sizes and the jump
// speed are worked out from it.
void FPSRigidBodyWalker::onStart() {
    engine::Object& self = object();
    if (CameraObj) MouseLookComponent = CameraObj->getComponent<SmoothMouseLook>();
    // The footsteps sit on the camera itself, which may be a child of the turned camera object.
    if (CameraObj) FootstepsComponent = CameraObj->getComponentInChildren<Footsteps>();
    // The link back is filled only when empty, so one that was set beforehand is kept. The player
    // component below is treated the same way.
    if (FootstepsComponent && !FootstepsComponent->FPSWalkerComponent) FootstepsComponent->FPSWalkerComponent = this;
    FPSPlayerComponent = self.getComponent<FPSPlayer>();
    InputComponent = self.getComponent<InputControl>();
    // These three sit on the main camera's object, which is linked separately from CameraObj; each
    // may be missing.
    if (MainCamera_) {
        CameraControlComponent = MainCamera_->object().getComponent<CameraControl>();
        CameraAnimatorComponent = MainCamera_->object().getComponent<engine::Animator>();
        RadialBlurComponent = MainCamera_->object().getComponent<platform::RadialBlur>();
    }
    if (CameraControlComponent) cameraSmoothSpeedAmt = CameraControlComponent->camSmoothSpeed;
    if (FPSPlayerComponent && !FPSPlayerComponent->FPSWalkerComponent) FPSPlayerComponent->FPSWalkerComponent = this;

    worldUp_ = engine::Vector3::up();
    // Keeps the shares between 0 and 1, so a setting of 1.2 becomes 1 and no stance or direction
    // can exceed full speed.
    backwardSpeedPercentage = engine::mathf::clamp01(backwardSpeedPercentage);
    crouchSpeedPercentage = engine::mathf::clamp01(crouchSpeedPercentage);
    proneSpeedPercentage = engine::mathf::clamp01(proneSpeedPercentage);
    strafeSpeedPercentage = engine::mathf::clamp01(strafeSpeedPercentage);
    zoomSpeedPercentage = engine::mathf::clamp01(zoomSpeedPercentage);

    // Play starts at normal speed whatever the setting held; bullet time changes this value later.
    moveSpeedMult = 1;
    // Starts with full stamina, taken from the setting and not from the field's default of 5.
    staminaForSprintAmt = staminaForSprint;

    if (capsule) {
        capsule->setHeight(standingCapsuleheight);
        // Slightly narrower than the body: a radius of 0.5 gives 0.45. The lean collider takes the
        // same radius.
        capsuleCheckRadius = capsule->radius() * 0.9f;
        if (leanCol) {
            leanCol->setRadius(capsuleCheckRadius);
            // It rides the head, inside the body's own capsule: it must not shove the body it shields.
            engine::Physics::ignoreCollision(*leanCol, *capsule);
            // The sphere belongs to the same body, so it needs the same exemption as the capsule.
            if (sphereCol) engine::Physics::ignoreCollision(*leanCol, *sphereCol);
        }
        // At the default height of 2 these come to 0.9 and 2.6, the same as the field defaults
        // that remain when there is no capsule.
        capsuleCastHeight = capsule->height() * 0.45f;
        rayCastHeight = capsule->height() * 1.3f;
    }
    // A height of 2 gives -0.24. The use ray adds this to its reach, so a shorter player reaches
    // less far.
    playerHeightMod = standingCapsuleheight - 2.24f;
    const float height = capsule ? capsule->height() : standingCapsuleheight;
    // Scales the jump with body height: at height 2, 4 / (1 + 0.12) is about 3.57; at 2.5, 4 / (1
    // - 0.104) is about 4.46. The setting is overwritten in place, so running this twice would
    // scale it twice.
    jumpSpeed = jumpSpeed / (1 - playerHeightMod / height);
    lowpos = transform().position().y;
    switch (sprintMode) {
        case sprintType::hold:
            sprintDelay = 0;
            break;
        case sprintType::toggle:
            sprintDelay = 999;
            break;
        case sprintType::both:
            sprintDelay = 0.4f;
            break;
    }
}

// Does not test fallDamageThreshold, so callers decide which falls count. A fall of 6 with the
// default multiplier of 2 costs 12 points; zero or less turns fall damage off. The null attacker
// makes the log name the world and shows no direction indicator.
void FPSRigidBodyWalker::CalculateFallingDamage(float fallDistance) {
    if (fallDamageMultiplier > 0 && FPSPlayerComponent)
        FPSPlayerComponent->ApplyDamage(fallDistance * fallDamageMultiplier, nullptr, false);
}

// Each call moves the stored scale a little: a speed of 5 over 0.02 seconds adds 0.1, and a
// negative speed shrinks it. The clamp keeps the crosshair within 0.6 and 1.25, and so the hit
// marker within 0.9 and 1.55.
void FPSRigidBodyWalker::AnimatedCross(float smoothspeed) {
    CrossScale_ = engine::mathf::clamp(CrossScale_ + engine::Time::deltaTime() * smoothspeed, 0.6f, 1.25f);
    setCrossScales(CrossScale_, CrossScale_ + 0.3f);
}

// Sets absolute scales, so repeated calls do not add up. Either image may be missing without
// stopping the other.
void FPSRigidBodyWalker::setCrossScales(float crosshair, float hitmarker) {
    if (!FPSPlayerComponent) return;
    if (engine::RectTransform* cross = FPSPlayerComponent->crosshairUiRect)
        cross->transform().setLocalScale(engine::Vector3::one() * crosshair);
    if (engine::RectTransform* marker = FPSPlayerComponent->hitmarkerUiRect)
        marker->transform().setLocalScale(engine::Vector3::one() * hitmarker);
}

// World height of the feet for an upright, unscaled capsule: y of 1, centre at 0 and height 2 give
// 0. Reading the live height keeps it right when the capsule is resized.
float FPSRigidBodyWalker::capsuleBottom() const {
    const float y = transform().position().y;
    // Without a capsule the standing height is assumed, whatever the stance.
    if (!capsule) return y - standingCapsuleheight * 0.5f;
    return y + capsule->center().y - capsule->height() * 0.5f;
}

float FPSRigidBodyWalker::currentPitch() const { return MouseLookComponent ? MouseLookComponent->inputY : 0.0f; }

// Without a player component the body counts as alive with 100 points, so it can be used on its
// own.
float FPSRigidBodyWalker::hitPoints() const { return FPSPlayerComponent ? FPSPlayerComponent->hitPoints : 100.0f; }

// Plays at the camera object when there is one, otherwise at the body. The body's own source is
// used only when the first attempt reports failure, so a clip is not heard twice.
void FPSRigidBodyWalker::playClip(const engine::AssetRef<engine::AudioClip>& clip, float volume) const {
    if (!clip) return;
    const engine::Vector3 at = CameraObj ? CameraObj->transform().position() : transform().position();
    if (PlayAudioAtPos::PlayClipAt(clip, at, volume, 0, 1, 1, 500)) return;
    // A level without the one-shot pool still hears the player through its own source.
    if (engine::AudioSource* source = object().getComponent<engine::AudioSource>()) source->playOneShot(clip, volume);
}

void FPSRigidBodyWalker::triggerCamera(engine::Name trigger) {
    if (!CameraAnimatorComponent) return;
    // Set before the trigger so that the animation does not inherit a speed left by earlier use.
    CameraAnimatorComponent->setSpeed(1);
    CameraAnimatorComponent->setTrigger(trigger);
}

// The weapons' object may be handed over by the player or the camera after this component started.
WeaponPivot* FPSRigidBodyWalker::weaponPivot() {
    // Looked up on demand and kept once found; while nothing is found, each call tries again.
    if (!WeaponPivotComponent) {
        engine::Object* weapons = weaponObj.get();
        // This component's own link wins, and the player's is used only when that one is empty.
        if (!weapons && FPSPlayerComponent) weapons = FPSPlayerComponent->weaponObj.get();
        if (weapons) WeaponPivotComponent = weapons->getComponentInParent<WeaponPivot>();
    }
    // Can still be null, so callers must check it.
    return WeaponPivotComponent.get();
}
