/*
 * Turns the weapon's pivot and its child against the view each frame, either with the look input
 * inside a limited window or easing back to rest. onStart collects the player's components;
 * onUpdate then settles whether free aim is on, first from the key, then from sprinting, crawling,
 * climbing and aiming, and runs freeAim or neutral. Both turn the weapon through turnBy, which
 * adds the same angles to sumX and sumY, so the sums tell how far it stands from rest.
 * freeAimState marks the change between the two modes, when the sway amount and the dzAiming flags
 * are swapped or given back.
 */
#include "weapons/weapon_pivot.h"

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "player/camera_control.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/input_control.h"
#include "player/smooth_mouse_look.h"
#include "weapons/angle_smoothing.h"
#include "weapons/gun_sway.h"
#include "weapons/ironsights.h"
#include "weapons/weapon_behavior.h"

using engine::Time;
using engine::Vector3;

ENGINE_REGISTER_COMPONENT(WeaponPivot);

namespace {
const engine::Name kWeaponJump("WeaponJump");
const engine::Name kWeaponLand("WeaponLand");
constexpr float kRecoveryMargin = 0.1f;
constexpr float kPositionReturn = 0.005f;
// An input of 3 with a horizontalSpeed of 1 gives a lead of 6 degrees.
constexpr float kLeadPerDegree = 2;  // sway-leading: degrees of lead per degree of look this frame
}  // namespace

void WeaponPivot::describe(engine::TypeBuilder<WeaponPivot>& t) {
    using P = WeaponPivot;
    t.field("noDeadzoneAiming", &P::noDeadzoneAiming)
        .field("deadzoneZooming", &P::deadzoneZooming)
        .field("swayLeadingMode", &P::swayLeadingMode)
        .field("swayLeadingFollowCrosshair", &P::swayLeadingFollowCrosshair)
        .field("verticalSpeed", &P::verticalSpeed)
        .field("horizontalSpeed", &P::horizontalSpeed)
        .field("swayAmount", &P::swayAmount)
        .field("neutralSpeed", &P::neutralSpeed)
        .field("maxFreeAimFOV", &P::maxFreeAimFOV)
        .field("pivot", &P::pivot)
        .field("childTransform", &P::childTransform)
        .field("animOffsetTarg", &P::animOffsetTarg);
}

// Corrects by a single full turn before clamping, so 370 is judged as 10 and -370 as -10 instead
// of both landing on a limit.
float WeaponPivot::ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return engine::mathf::clamp(angle, min, max);
}

void WeaponPivot::onStart() {
    FPSPlayerComponent = FPSPlayer::Instance_.get();
    if (FPSPlayer* player = FPSPlayerComponent.get()) {
        FPSWalkerComponent = player->object().getComponent<FPSRigidBodyWalker>();
        InputComponent = player->object().getComponent<InputControl>();
        IronsightsComponent = player->object().getComponent<Ironsights>();
        CameraControlComponent = player->CameraControlComponent;
    }
    MouseLookComponent = SmoothMouseLook::Instance.get();
    GunSwayComponent = object().getComponentInParent<GunSway>();
    AnimatorComponent = object().getComponent<engine::Animator>();
    // References already set are kept; otherwise this object is the pivot and its first child is
    // the part that pitches.
    if (!pivot) pivot = &object();
    if (!childTransform && transform().childCount() > 0) childTransform = &transform().child(0)->object();
    if (GunSwayComponent) swayAmt = GunSwayComponent->swayAmount;
}

WeaponBehavior* WeaponPivot::weapon() const {
    return IronsightsComponent ? IronsightsComponent->WeaponBehaviorComponent.get() : nullptr;
}

bool WeaponPivot::zoomed() const { return FPSPlayerComponent && FPSPlayerComponent->zoomed; }

// Runs after a check that time is moving. The switching key is read before the suspensions, so
// free aim switched on during a sprint is put aside in the same frame.
void WeaponPivot::onUpdate() {
    const float sdt = Time::smoothDeltaTime();
    if (Time::timeScale() <= 0 || sdt <= 0 || Time::deltaTime() <= 0) return;
    const bool thirdPerson = CameraControlComponent && CameraControlComponent->thirdPersonActive;
    if (noDeadzoneAiming || thirdPerson) {
        deadzoneLooking = false;
        neutral(sdt);
        return;
    }
    updateSwitching();
    updateSuspension();
    const WeaponBehavior* w = weapon();
    // freeAim dereferences weapon() without a check of its own, so the null test here has to stay
    // in front of it.
    if (deadzoneLooking && w && !w->unarmed)
        freeAim();
    else
        neutral(sdt);
}

// The key does nothing while zoomed. When wasDeadzoneZooming is set, it swaps between constant
// free aim and free aim only while zoomed, and hides the crosshair by zero alpha on going back to
// the latter.
void WeaponPivot::updateSwitching() {
    if (zoomed() || !InputComponent || !InputComponent->deadzonePress) return;
    if (!deadzoneLooking) {
        deadzoneLooking = true;
        deadzoneZooming = false;
        return;
    }
    deadzoneLooking = false;
    if (!wasDeadzoneZooming) return;
    deadzoneZooming = true;
    if (FPSPlayer* player = FPSPlayerComponent.get(); player && player->crosshairUiImage) {
        engine::Color hidden = player->reticleColor;
        hidden.a = 0;
        player->crosshairUiImage->color = hidden;
    }
}

// Sprinting, crawling, climbing and aiming put free aim aside; it comes back after them.
void WeaponPivot::updateSuspension() {
    const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
    if (!walker) return;
    const WeaponBehavior* w = weapon();
    // With recoveryTime 10 and recoveryTimeAmt 0.4, free aim may return after 10.5. Without a
    // weapon this stays false.
    const bool recovered = w && Time::time() > w->recoveryTime + w->recoveryTimeAmt + kRecoveryMargin;
    // Remembers only a free aim that was really on. On later frames of the same sprint
    // deadzoneLooking is already false, so the memory is left as it is.
    const auto suspend = [this](bool& memory) {
        if (!deadzoneLooking) return;
        memory = true;
        deadzoneLooking = false;
    };
    const auto resume = [this](bool& memory) {
        deadzoneLooking = true;
        memory = false;
    };

    // Each activity has its own memory, and the blocks run in order: a free aim resumed after a
    // sprint can be suspended again by the crawling block below, which then holds the memory.
    if (walker->sprintActive)
        suspend(dzSprintState);
    else if (dzSprintState && recovered)
        resume(dzSprintState);

    // Standing up brings free aim back at once; lying still waits for the weapon to recover.
    if (walker->prone && walker->moving)
        suspend(dzProneState);
    else if (dzProneState && (!walker->prone || recovered))
        resume(dzProneState);

    if (walker->climbing)
        suspend(dzClimbState);
    else if (dzClimbState)
        resume(dzClimbState);

    // In this mode deadzoneLooking is rewritten every frame, overriding the blocks above. With
    // maxFreeAimFOV at 15, a zoomFOV of 20 allows free aim while zoomed and one of 15 does not.
    if (deadzoneZooming) {
        const bool freeZoom = zoomed() && w && !w->zoomIsBlock && w->zoomFOV > maxFreeAimFOV;
        deadzoneLooking = freeZoom;
        setDzAiming(freeZoom);
        dzZoomState = wasDeadzoneZooming = true;
        return;
    }
    setDzAiming(false);
    if (zoomed()) {
        suspend(dzAimState);
    } else if (dzAimState) {
        // If zoom-only free aim was in use in the meantime, the older memory is dropped instead of
        // switching free aim on.
        if (dzZoomState)
            dzAimState = dzZoomState = false;
        else
            resume(dzAimState);
    }
}

void WeaponPivot::setDzAiming(bool on) {
    if (FPSPlayerComponent) FPSPlayerComponent->dzAiming = on;
}

// Follows the look input up to the window's edge, where the view starts to turn as well. Needs a
// non-null weapon().
void WeaponPivot::freeAim() {
    SmoothMouseLook* look = MouseLookComponent.get();
    GunSway* sway = GunSwayComponent.get();
    if (!freeAimState) {
        freeAimState = true;
        if (look) look->dzAiming = true;
        if (sway) {
            sway->dzAiming = true;
            // Saved once on entry; saving it again on a later frame would store the free-aim
            // amount and lose the normal one.
            swayAmt = sway->swayAmount;
            sway->swayAmount = swayAmount;
        }
    }
    const WeaponBehavior& w = *weapon();
    const float lookX = InputComponent ? InputComponent->lookX : 0.0f;
    const float lookY = InputComponent ? InputComponent->lookY : 0.0f;
    x = lookX * horizontalSpeed;
    // Looking up is a negative pitch, so verticalDZUpper bounds the negative side of sumY and
    // verticalDZLower the positive side.
    y = -lookY * verticalSpeed;
    if (sumX + x < -w.horizontalDZ || sumX + x > w.horizontalDZ) {
        // Only the rest of the way to the edge is turned: with horizontalDZ 10, sumX 8 and x 5, x
        // becomes 2. The view meanwhile turns by the full input, not by the 3 left over.
        x = (sumX + x < 0 ? -w.horizontalDZ : w.horizontalDZ) - sumX;
        HorizontalLook();
    }
    if (sumY + y < -w.verticalDZUpper || sumY + y > w.verticalDZLower) {
        y = (sumY + y < 0 ? -w.verticalDZUpper : w.verticalDZLower) - sumY;
        VerticalLook();
    }
    turnBy(x, y);
}

void WeaponPivot::HorizontalLook() {
    SmoothMouseLook* look = MouseLookComponent.get();
    if (!look || !InputComponent) return;
    const float before = look->rotationX;
    look->rotationX += InputComponent->lookX * look->sensitivityAmt * Time::timeScale();
    // Taken as the shortest angle between the two values, so a wrap past a full turn gives no
    // jump.
    look->horizontalDelta = engine::mathf::deltaAngle(before, look->rotationX);
}

void WeaponPivot::VerticalLook() {
    SmoothMouseLook* look = MouseLookComponent.get();
    if (!look || !InputComponent) return;
    look->rotationY += InputComponent->lookY * look->sensitivityAmt * Time::timeScale();
}

// On the first frame after free aim it hands the sway and the mouse look back; on each frame it
// eases the weapon toward rest, or toward a lead in the direction of the look.
void WeaponPivot::neutral(float sdt) {
    SmoothMouseLook* look = MouseLookComponent.get();
    if (freeAimState) {
        freeAimState = false;
        // Aiming out of free aim looks where the weapon pointed.
        if (zoomed() && look) {
            // The view takes over the weapon's offset and the weapon is turned back by as much:
            // with sumX 6 and rotationX 90, the view goes to 96 and sumX to 0. Pitch has the
            // opposite sign in rotationY, hence the subtraction.
            look->rotationY = ClampAngle(look->rotationY - sumY, look->minimumY, look->maximumY);
            look->rotationX += sumX;
            turnBy(-sumX, -sumY);
        }
        if (look) look->dzAiming = false;
        if (GunSway* sway = GunSwayComponent.get()) {
            sway->dzAiming = false;
            sway->swayAmount = swayAmt;
        }
    }
    // Turning about a point can shift a part as well as rotate it, so local positions creep back
    // to zero at 0.005 units a second.
    for (const engine::Ref<engine::Object>& part : {pivot, childTransform})
        if (part)
            part->transform().setLocalPosition(
                Vector3::moveTowards(part->transform().localPosition(), Vector3::zero(), kPositionReturn * sdt));

    float restX = 0, restY = 0;
    if (swayLeadingMode && InputComponent) {
        restX = kLeadPerDegree * InputComponent->lookX * horizontalSpeed;
        restY = -kLeadPerDegree * InputComponent->lookY * verticalSpeed;
        if (FPSPlayerComponent) FPSPlayerComponent->raycastCrosshair = swayLeadingFollowCrosshair;
    }
    leadRoll = weapon_pose::smoothDampAngle(sumX, restX, leadRollVelocity_, neutralSpeed, sdt);
    leadPitch = weapon_pose::smoothDampAngle(sumY, restY, leadPitchVelocity_, neutralSpeed, sdt);
    // turnBy adds to the sums, so it is given the difference, after which sumX equals leadRoll and
    // sumY equals leadPitch.
    turnBy(leadRoll - sumX, leadPitch - sumY);
}

// Both turns are about the pivot point: the yaw on the pivot, the pitch on its child.
void WeaponPivot::turnBy(float yaw, float pitch) {
    // Without a pivot nothing turns and the sums stay unchanged, which keeps them true to the real
    // pose.
    if (!pivot || (yaw == 0 && pitch == 0)) return;
    const engine::Camera* camera = engine::Camera::main();
    const engine::Transform& view = camera ? camera->transform() : transform();
    const Vector3 point = pivot->transform().position();
    pivot->transform().rotateAround(point, view.up(), yaw);
    if (childTransform) childTransform->transform().rotateAround(point, view.right(), pitch);
    sumX += yaw;
    sumY += pitch;
}

void WeaponPivot::PlayJumpAnim() {
    if (AnimatorComponent && FPSWalkerComponent && FPSWalkerComponent->jumpingAnims)
        AnimatorComponent->setTrigger(kWeaponJump);
}

void WeaponPivot::PlayLandAnim() {
    if (AnimatorComponent && FPSWalkerComponent && FPSWalkerComponent->jumpingAnims)
        AnimatorComponent->setTrigger(kWeaponLand);
}

// Both flags take the same new value, so the switching key later returns to the mode chosen here.
// Free aim is cleared and left for updateSuspension to switch on.
void WeaponPivot::ToggleDeadzoneZooming() {
    deadzoneZooming = wasDeadzoneZooming = !deadzoneZooming;
    deadzoneLooking = false;
    if (FPSPlayer* player = FPSPlayerComponent.get(); player && player->crosshairUiImage)
        player->crosshairUiImage->color = player->reticleColor;
}

void WeaponPivot::ToggleSwayLeadingMode() { swayLeadingMode = !swayLeadingMode; }
