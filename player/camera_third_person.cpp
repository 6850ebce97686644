// The third-person view of CameraControl: the toggle, entering, orbiting with wall
// avoidance, zoom, and the glide back into first person.
#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics.h"
#include "player/camera_control.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/input_control.h"
#include "player/player_character.h"
#include "player/smooth_mouse_look.h"
#include "weapons/gun_sway.h"
#include "weapons/ironsights.h"
#include "weapons/player_weapons.h"
#include "weapons/weapon_behavior.h"

using engine::Quaternion;
using engine::Time;
using engine::Vector3;

namespace {

// Seconds the toggle must stay down in third person before the press turns into orbiting.
constexpr float kOrbitHoldTime = 0.2f;
// Multiplied by the length of the frame on which the toggle is released, so the limit follows the
// frame rate: 0.5 s at 60 frames a second, 1 s at 30.
constexpr float kShortPressFrames = 30;
constexpr float kIdleAfterRelease = 0.1f;
constexpr float kScrollZoomRate = 5;

}  // namespace

// Sweeps a sphere from the target over zoomDistance and leaves the result in the member hit. With
// zoomDistance 6.5, padding -0.5 and a wall met at 4 it returns 4 - 6.5 - 0.5 = -3; added to a
// settled smoothedDistance of 6.5, that puts the camera 3.5 out.
float CameraControl::AdjustLineOfSight(const Vector3& target, const Vector3& direction) {
    if (!engine::Physics::sphereCast(target, sphereSizeTpCol, direction, hit, zoomDistance, clipMask,
                                     engine::QueryTriggers::Ignore))
        return 0;
    const engine::Object* struck = hit.object();
    if (!struck || struck->compareTag("Usable") || struck->compareTag("NoHitMark")) return 0;
    return hit.distance - zoomDistance + rayTestPadding;
}

WeaponBehavior* CameraControl::currentWeapon() const {
    return FPSPlayerComponent ? FPSPlayerComponent->WeaponBehaviorComponent.get() : nullptr;
}

bool CameraControl::weaponReady() const {
    const WeaponBehavior* weapon = currentWeapon();
    const float switched = PlayerWeaponsComponent ? PlayerWeaponsComponent->switchTime : 0.0f;
    return Time::time() > switched + (weapon ? weapon->readyTimeAmt : 0.0f);
}

// Third person is entered on the press itself, but left only on release, because until then the
// press may still turn out to be a hold that orbits.
void CameraControl::updateViewToggle(const InputControl& input) {
    const float now = Time::time();
    if (input.toggleCameraDown) {
        tpPressTime = now;
        tpPressState = false;
        // Must be stored before enterThirdPerson changes the mode; otherwise the release of the
        // press that entered third person would count as a request to leave it.
        pressBeganInThirdPerson_ = thirdPersonActive;
        if (!thirdPersonActive && !tpScopeState) enterThirdPerson();
    }
    if (input.toggleCameraHold) {
        if (!tpPressState && thirdPersonActive && !playerZoomed() && now - tpPressTime > kOrbitHoldTime)
            rotating = true;
        return;
    }
    // tpPressState is true once a release has been dealt with, so the code below runs once per
    // press.
    if (tpPressState) return;
    tpPressState = true;
    const bool shortPress = now - tpPressTime < kShortPressFrames * Time::deltaTime();
    // Starts the glide only; updateThirdPerson carries it out and ends it.
    if (pressBeganInThirdPerson_ && thirdPersonActive && shortPress && allowFirstPerson) tpSwitching = true;
    rotating = false;
}

// A scoped weapon aims through its sight: zooming in third person borrows the first-person view.
void CameraControl::updateScope() {
    const WeaponBehavior* weapon = currentWeapon();
    if (!weapon || !weapon->fpZoomForTp) return;
    // The scope skips the glide and changes view at once. tpScopeState remembers that third person
    // is owed, and meanwhile keeps the toggle from entering it.
    if (thirdPersonActive && !tpSwitching && playerZoomed() && weaponReady()) {
        finishReturnToFirstPerson();
        tpScopeState = true;
    } else if (tpScopeState && !playerZoomed()) {
        tpScopeState = false;
        enterThirdPerson();
    }
}

// Seeds the orbit from the head's present facing, so the view does not jump, and starts the camera
// close in, from where updateThirdPerson eases it out to zoomDistance.
void CameraControl::enterThirdPerson() {
    engine::Transform* h = head();
    if (MouseLookComponent) {
        MouseLookComponent->playerMovedTime = Time::time();
        if (h) MouseLookComponent->rotationX = h->eulerAngles().y;
        MouseLookComponent->thirdPerson = true;
    }
    camRotation = h ? h->rotation() : myTransform->rotation();
    // The wall pull-in starts from rest; a leftover value or velocity from the last visit would
    // shift the first frames.
    currentDistance = 0;
    distanceVelocity_ = 0;
    const bool sprinting = FPSWalkerComponent && FPSWalkerComponent->sprintActive;
    // With the default 0.65 the camera starts at 0.45, or 0.3 when sprinting, and heads for 0.65 *
    // 10 = 6.5.
    smoothedDistance = tpModeSwitchZoomDist - (sprinting ? 0.35f : 0.2f);
    zoomDistance = 0.65f * maxZoom;
    if (GunSwayComponent) GunSwayComponent->setEnabled(false);
    if (weaponObj) weaponObj->transform().setRotation(myTransform->rotation());
    thirdPersonActive = true;
    tpState = true;
    tpSwitching = false;
    if (PlayerWeaponsComponent) PlayerWeaponsComponent->cameraToggleState = true;
}

void CameraControl::finishReturnToFirstPerson() {
    // DragRigidbody adds zoomDistance to its reach, so it has to be zero again in first person.
    smoothedDistance = zoomDistance = currentDistance = 0;
    distanceVelocity_ = 0;
    if (PlayerCharacter* body = PlayerCharacterComponent.get()) body->tpswitchTime = Time::time();
    thirdPersonActive = false;
    tpSwitching = false;
    rotating = false;
    idleRotating = false;
    if (PlayerWeaponsComponent) PlayerWeaponsComponent->cameraToggleState = true;
}

// The look is re-based on the orbit's angles so first person carries on where the orbit looked.
void CameraControl::restoreFirstPerson() {
    if (SmoothMouseLook* look = MouseLookComponent.get()) {
        look->rotationX = horizontal;
        look->rotationY = vertical;
        // vertical already contains recoilY from updateThirdPerson; keeping the recoil would count
        // it twice.
        look->recoilX = look->recoilY = 0;
        look->originalRotation = look->xQuaternion = look->yQuaternion = Quaternion::identity();
        look->thirdPerson = false;
        look->tpIdleCamRotate = false;
        look->playerMovedTime = Time::time();
    }
    const Quaternion orbit = Quaternion::euler(-vertical, horizontal, 0);
    if (engine::Transform* h = head()) h->setRotation(orbit);
    myTransform->setRotation(orbit);
    if (GunSwayComponent) {
        GunSwayComponent->setEnabled(true);
        GunSwayComponent->localSide = GunSwayComponent->localRaise = 0;
    }
    tpState = false;
}

// True lets the camera orbit without turning the head. Moving, firing, throwing, zooming or
// constantLooking rules it out, and so do the first 0.1 s after the weapon's releaseTimer.
bool CameraControl::playerIdle(const InputControl* input) const {
    if (constantLooking || playerZoomed()) return false;
    if (input && (input->moveX != 0 || input->moveY != 0 || input->fireHold || input->grenadeHold || input->meleePress))
        return false;
    const WeaponBehavior* weapon = currentWeapon();
    if (weapon && Time::time() - weapon->releaseTimer <= kIdleAfterRelease) return false;
    return !(PlayerWeaponsComponent && PlayerWeaponsComponent->offhandThrowActive);
}

// Works in order: look angles, wanted distance, smoothing, direction, wall pull-in, placement.
// Each step uses the values of those before it.
void CameraControl::updateThirdPerson(const InputControl* input) {
    const float sdt = Time::smoothDeltaTime();
    if (const SmoothMouseLook* look = MouseLookComponent.get()) {
        horizontal = ClampAngle(look->rotationX, -360, 360);
        vertical = ClampAngle(look->rotationY + look->recoilY, verticalMin, verticalMax);
    }

    const WeaponBehavior* weapon = currentWeapon();
    if (playerZoomed()) {
        // Saved only on the first zoomed frame; later zoomDistance may already be minZoom and the
        // way back would be lost.
        if (!zoomState) previousZoomDist = zoomDistance;
        zoomState = true;
        const bool melee = weapon && weapon->meleeSwingDelay > 0;
        if (weaponReady() && !melee) zoomDistance = minZoom;
    } else if (zoomState) {
        zoomDistance = previousZoomDist;
        zoomState = false;
    }
    if (rotating)
        zoomDistance = engine::mathf::clamp(
            zoomDistance - kScrollZoomRate * engine::Input::getAxis("Mouse Scroll Wheel"), minZoom, maxZoom);
    // Comes after the zoom and scroll handling so that the glide's own distance wins over both.
    if (tpSwitching) {
        offsetAmt.x = engine::mathf::lerp(offsetAmt.x, 0, 6 * sdt);
        offsetAmt.y = engine::mathf::lerp(offsetAmt.y, fpZoomHeadHeight, 6 * sdt);
        zoomDistance = tpModeSwitchZoomDist;
    }

    smoothedDistance = engine::mathf::lerp(smoothedDistance, zoomDistance, 9 * sdt);
    targetPos2 = camPos + playerTransform->up() * (1.25f * offsetAmt.y);
    // Dividing by the time scale keeps the turning speed in slow motion: at 60 frames a second and
    // half speed, 0.35 * (1/120) * 60 / 0.5 is still 0.35 per frame.
    camRotation = Quaternion::slerp(camRotation, Quaternion::euler(-vertical, horizontal, 0),
                                    0.35f * sdt * 60 / Time::timeScale());
    // The sideways offset is divided by the distance because placeThirdPerson multiplies it back,
    // giving a shift of offsetAmt.x when nothing pulls the camera in. At distance zero the last
    // direction stays.
    if (smoothedDistance != 0)
        direction = camRotation * (Vector3::back() - Vector3::right() * (offsetAmt.x / smoothedDistance));

    const float dt = Time::deltaTime();
    if (tpSwitching) {
        currentDistance =
            engine::mathf::smoothDamp(currentDistance, 0, distanceVelocity_, 0.075f, engine::mathf::infinity, dt);
    } else {
        targetDistance = AdjustLineOfSight(targetPos2, direction);
        currentDistance = engine::mathf::smoothDamp(currentDistance, targetDistance, distanceVelocity_, 0.15f,
                                                    engine::mathf::infinity, dt);
        // Pulling in may lag by at most 0.5, while moving back out stays smooth. With a target of
        // -3, a value still near 0 drops to -2.5 at once.
        currentDistance = std::min(currentDistance, targetDistance + 0.5f);
        offsetAmt = engine::Vector2::lerp(offsetAmt, offset, 6 * sdt);
    }

    placeThirdPerson(rotating || playerIdle(input));
    if (IronsightsComponent) IronsightsComponent->side = IronsightsComponent->raise = 0;

    // The lerp only creeps towards tpModeSwitchZoomDist, so the glide ends within 0.2 of it. This
    // follows the placement because finishing zeroes the distances.
    if (tpSwitching && smoothedDistance < tpModeSwitchZoomDist + 0.2f) finishReturnToFirstPerson();
}

// Orbiting turns only the camera around the head; otherwise the head turns with the camera.
void CameraControl::placeThirdPerson(bool orbitOnly) {
    engine::Transform* h = head();
    SmoothMouseLook* look = MouseLookComponent.get();
    if (orbitOnly) {
        idleRotating = rotated = true;
        if (h) h->setPosition(camPos);
    } else {
        // On the first frame after orbiting, the look takes back the head's yaw. It must be read
        // before the head is turned to camRotation below.
        if (idleRotating && look && h) look->rotationX = h->eulerAngles().y;
        idleRotating = false;
        if (h) h->setPositionAndRotation(camPos, camRotation);
    }
    if (look) look->tpIdleCamRotate = orbitOnly;
    myTransform->setPositionAndRotation(
        camPos + direction * (currentDistance + smoothedDistance) + playerTransform->up() * offsetAmt.y, camRotation);
}
