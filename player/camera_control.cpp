/*
 * Moves the camera with the player late in each frame, rolls it with movement and looking, and
 * works out a dip on landing. onStart gathers links to the player, walker, weapons and aiming
 * component; those that stay null are replaced by defaults or their step is skipped. Each running
 * frame, followPlayer computes camPos, placeFirstPerson applies it in first person, rollCamera
 * turns the camera locally, and the third-person step comes last. The smoothed position, its
 * velocity and the stance and roll amounts carry over between frames.
 */
#include "player/camera_control.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "player/cam_and_weap_anims.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/input_control.h"
#include "player/player_character.h"
#include "player/smooth_mouse_look.h"
#include "player/world_recenter.h"
#include "weapons/gun_sway.h"
#include "weapons/ironsights.h"
#include "weapons/player_weapons.h"
#include "weapons/weapon_behavior.h"

using engine::Quaternion;
using engine::Time;
using engine::Vector2;
using engine::Vector3;

ENGINE_REGISTER_COMPONENT(CameraControl);

namespace {

constexpr float kMovedGrace = 0.75f;          // after another component moved the player
constexpr float kPlatformSmoothTime = 0.01f;  // riding a platform: follow almost rigidly
constexpr float kLevelStartRollTime = 1;
constexpr float kLevelStartRollReturn = 32;
// Scales the clip angles and CameraAnglesAnim by frame time: a 0.02 second frame gives a factor of
// 1.5.
constexpr float kAngleRate = 75;
// A fall shorter than this still counts as standing on the ground for the landing dip.
constexpr float kLandingFall = 1.25f;

// What the camera assumes of the aiming component when the scene has none: its stance defaults.
constexpr Vector2 kDefaultPositionBob{1, 1};
constexpr Vector3 kDefaultAngleBob{1, 1, 1};
constexpr float kDefaultSprintStrafeRoll = 2;
constexpr float kDefaultWalkStrafeRoll = 1;
constexpr float kDefaultLookRoll = 1;
constexpr float kDefaultRollReturnSpeed = 4;
constexpr float kDefaultRollReturnSpeedSwim = 2;

}  // namespace

void CameraControl::describe(engine::TypeBuilder<CameraControl>& t) {
    t.field("playerObj", &CameraControl::playerObj)
        .field("weaponObj", &CameraControl::weaponObj)
        .field("camSmoothSpeed", &CameraControl::camSmoothSpeed)
        .field("allowThirdPerson", &CameraControl::allowThirdPerson)
        .field("allowFirstPerson", &CameraControl::allowFirstPerson)
        .field("constantLooking", &CameraControl::constantLooking)
        .field("offset", &CameraControl::offset)
        .field("minZoom", &CameraControl::minZoom)
        .field("maxZoom", &CameraControl::maxZoom)
        .field("verticalMin", &CameraControl::verticalMin)
        .field("verticalMax", &CameraControl::verticalMax)
        .field("sphereSizeTpCol", &CameraControl::sphereSizeTpCol)
        .field("rayTestPadding", &CameraControl::rayTestPadding)
        .field("fpZoomHeadHeight", &CameraControl::fpZoomHeadHeight)
        .field("tpModeSwitchZoomDist", &CameraControl::tpModeSwitchZoomDist)
        .field("clipMask", &CameraControl::clipMask)
        .field("CameraAnglesAnim", &CameraControl::CameraAnglesAnim)
        .field("landTime", &CameraControl::landTime)
        .field("landAmt", &CameraControl::landAmt)
        .field("IronsightsComponent", &CameraControl::IronsightsComponent)
        .field("PlayerWeaponsComponent", &CameraControl::PlayerWeaponsComponent)
        .field("GunSwayComponent", &CameraControl::GunSwayComponent)
        .field("WorldRecenterComponent", &CameraControl::WorldRecenterComponent)
        .field("PlayerCharacterComponent", &CameraControl::PlayerCharacterComponent);
}

float CameraControl::ClampAngle(float angle, float min, float max) {
    return SmoothMouseLook::ClampAngle(angle, min, max);
}

// The object that carries the mouse look, else the camera's parent. It is null when neither
// exists, so callers have to check.
engine::Transform* CameraControl::head() const {
    if (MouseLookComponent) return &MouseLookComponent->transform();
    return myTransform ? myTransform->parent() : nullptr;
}

// The order matters: the player leads to its object, that object to the walker, and the walker or
// player to the weapons' object, which the later weapon lookups and connectPlayerSeams need. Links
// already set are kept for the fields tested before assignment.
void CameraControl::onStart() {
    myTransform = &transform();
    if (engine::Transform* parent = myTransform->parent())
        MouseLookComponent = parent->object().getComponent<SmoothMouseLook>();

    if (!FPSPlayerComponent) FPSPlayerComponent = FPSPlayer::Instance_.get();
    if (!playerObj && FPSPlayerComponent) playerObj = &FPSPlayerComponent->object();
    if (playerObj) {
        playerTransform = &playerObj->transform();
        if (!FPSPlayerComponent) FPSPlayerComponent = playerObj->getComponent<FPSPlayer>();
        FPSWalkerComponent = playerObj->getComponent<FPSRigidBodyWalker>();
        InputComponent = playerObj->getComponent<InputControl>();
    }
    if (!weaponObj && FPSWalkerComponent) weaponObj = FPSWalkerComponent->weaponObj;
    if (!weaponObj && FPSPlayerComponent) weaponObj = FPSPlayerComponent->weaponObj;

    // The camera's clips drive the holder on the camera itself; the head may carry it instead.
    CamAndWeapAnimsComponent = object().getComponent<CamAndWeapAnims>();
    if (!CamAndWeapAnimsComponent && myTransform->parent())
        CamAndWeapAnimsComponent = myTransform->parent()->object().getComponent<CamAndWeapAnims>();
    AnimatorComponent = object().getComponent<engine::Animator>();

    // The scene's links win; then the player's own, and its sights' and inventory's own objects.
    FPSPlayer* player = FPSPlayerComponent.get();
    if (!IronsightsComponent && playerObj) IronsightsComponent = playerObj->getComponent<Ironsights>();
    if (!IronsightsComponent && player) IronsightsComponent = player->IronsightsComponent;
    if (!WorldRecenterComponent && playerObj) WorldRecenterComponent = playerObj->getComponent<WorldRecenter>();
    if (!PlayerWeaponsComponent && weaponObj) PlayerWeaponsComponent = weaponObj->getComponent<PlayerWeapons>();
    if (!PlayerWeaponsComponent && player) PlayerWeaponsComponent = player->PlayerWeaponsComponent;
    if (!GunSwayComponent && weaponObj) GunSwayComponent = weaponObj->getComponentInParent<GunSway>();
    connectPlayerSeams();

    offsetAmt = offset;
    currentDistance = zoomDistance = 0;
    // Start where the player stands, not glide in from the world's origin.
    if (playerTransform) tempLerpPos = targetPos = playerTransform->position();
    // Starts the eye height at the walker's current value, so the view does not rise or sink into
    // place on the first frames.
    if (FPSWalkerComponent) dampOrg = FPSWalkerComponent->midPos;
}

// Whichever of the two starts first, both end up holding the weapons' object.
void CameraControl::connectPlayerSeams() {
    if (FPSPlayerComponent && !FPSPlayerComponent->weaponObj) FPSPlayerComponent->weaponObj = weaponObj;
}

bool CameraControl::playerZoomed() const { return FPSPlayerComponent && FPSPlayerComponent->zoomed; }

// The camera holds still while time is stopped or no player object exists, but the landing dip is
// still updated.
void CameraControl::onLateUpdate() {
    const float dt = Time::deltaTime();
    const bool running = Time::timeScale() > 0 && dt > 0 && Time::smoothDeltaTime() > 0 && Time::time() > 0;
    // Taken anew each frame, so a player object that has gone leaves null here and not an old
    // pointer.
    playerTransform = playerObj ? &playerObj->transform() : nullptr;
    if (running && playerTransform) {
        // Cleared first, so that gun is null when there is no current weapon.
        gun = nullptr;
        if (WeaponBehavior* weapon = currentWeapon()) gun = &weapon->object();
        if (allowThirdPerson && InputComponent) {
            updateViewToggle(*InputComponent);
            updateScope();
        }
        // Near the clip's end the extra angles are cleared, because rollCamera would otherwise go
        // on adding them every frame.
        if (AnimatorComponent && AnimatorComponent->currentState().normalizedTime > 0.99f)
            CameraAnglesAnim = Vector3::zero();

        // Position comes before roll, and the third-person step runs last, with camPos and the
        // rolled rotation already worked out.
        followPlayer(dt);
        if (!thirdPersonActive) {
            placeFirstPerson();
            if (tpState) restoreFirstPerson();
        }
        rollCamera(dt);
        if (thirdPersonActive) updateThirdPerson(InputComponent.get());
    }
    updateLandingDip();
}

// Computes camPos in three parts: a smoothed player position, a damped eye height or stance
// offset, and the clip's bob. It only fills in fields; the camera itself is moved by other
// methods.
void CameraControl::followPlayer(float dt) {
    const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
    const float now = Time::time();
    targetPos = playerTransform->position();
    // The lean shifts the view sideways in first person only.
    if (!thirdPersonActive && walker) targetPos += playerTransform->right() * walker->leanPos;

    // The recentre shifts the player and the world together: gliding across that jump would show it.
    const float recentred =
        WorldRecenterComponent ? WorldRecenterComponent->worldRecenterTime : -engine::mathf::infinity;
    // The window is scaled because the clock is game time: at time scale 0.5 it lasts 0.05 game
    // seconds, which is still 0.1 real seconds. Without a recentre component the time is minus
    // infinity, so this case is not taken.
    if (recentred + 0.1f * Time::timeScale() > now) {
        tempLerpPos = targetPos;
        // Speed left over from before the jump would push the camera past its target.
        lerpVelocity_ = Vector3::zero();
    } else if (movingTime + kMovedGrace > now) {
        // lerpSpeedAmt is a smoothing time, so a larger value lags more. It drops to zero here,
        // which makes the camera stick closely to the player, and then grows back by at most one
        // unit a second, so the lag returns gradually.
        lerpSpeedAmt = 0;
    } else {
        const engine::Transform* parent = playerTransform->parent();
        // No parent, or the walker's mainObj as parent, is the normal case. With any other parent
        // the player is taken to be riding something.
        const bool normalParent = !parent || (walker && walker->mainObj && parent == &walker->mainObj->transform());
        lerpSpeedAmt =
            engine::mathf::moveTowards(lerpSpeedAmt, normalParent ? camSmoothSpeed : kPlatformSmoothTime, dt);
    }
    tempLerpPos = Vector3::smoothDamp(tempLerpPos, targetPos, lerpVelocity_, lerpSpeedAmt, engine::mathf::infinity, dt);

    if (walker) {
        dampOrg = engine::mathf::smoothDamp(dampOrg, walker->midPos, dampVelocity_, walker->camDampSpeed,
                                            engine::mathf::infinity, dt);
        const float upOffset = offsetAmt.y;
        // Standing, and crouching without moving, keep this zero. The tests go in order, so
        // crouched movement wins over prone, and prone over zoomed swimming.
        stancePos = 0;
        if (walker->crouched && walker->moving)
            stancePos = 0.5f * upOffset;
        else if (walker->prone)
            stancePos = -0.7f * upOffset;
        else if (walker->swimming && playerZoomed())
            stancePos = -0.3f * upOffset;
    }
    // Closes a share of the remaining gap each frame, 8 percent in a frame of 0.02 seconds, so a
    // change of stance does not jump.
    stancePosAmt = engine::mathf::lerp(stancePosAmt, stancePos, 4 * dt);

    const CamAndWeapAnims* anims = CamAndWeapAnimsComponent.get();
    const Vector3 posAnim = anims ? anims->camPosAnim : Vector3::zero();
    const Vector2 bob = IronsightsComponent ? IronsightsComponent->camPositionBobAmt : kDefaultPositionBob;
    // Third person uses the player's own up direction and the stance offset, without eye height or
    // bob. First person uses the world's up, the damped eye height and the bob, and leaves the
    // stance offset out.
    if (thirdPersonActive)
        camPos = tempLerpPos + playerTransform->up() * stancePosAmt;
    else
        camPos = tempLerpPos + playerTransform->right() * (posAnim.x * bob.x) +
                 Vector3::up() * (dampOrg + posAnim.y * bob.y);
}

// The head is moved first because it carries the camera with it; setting the camera's world
// position afterwards leaves both exactly at camPos.
void CameraControl::placeFirstPerson() {
    if (engine::Transform* h = head()) h->setPosition(camPos);
    myTransform->setPosition(camPos);
    if (MouseLookComponent) MouseLookComponent->thirdPerson = false;
}

// Each frame the local rotation first relaxes toward level and then receives this frame's clip
// angles and roll. Relaxation and roll share the factor dt * speed, so a steady input settles at
// an angle that does not depend on the return speed: strafe 1 with rollAmt 2 and nothing else
// settles at a roll of -2 degrees.
void CameraControl::rollCamera(float dt) {
    const Ironsights* aim = IronsightsComponent.get();
    // The first second of a level comes before the underwater case, and its much higher return
    // speed quickly levels whatever rotation the camera started with.
    if (Time::timeSinceLevelLoad() < kLevelStartRollTime)
        returnSpeedAmt = kLevelStartRollReturn;
    else if (viewUnderwater)
        returnSpeedAmt = aim ? aim->rollReturnSpeedSwim : kDefaultRollReturnSpeedSwim;
    else
        returnSpeedAmt = aim ? aim->rollReturnSpeed : kDefaultRollReturnSpeed;

    const float timeScale = Time::timeScale();
    const float btLookRoll = aim ? aim->btLookRoll : kDefaultLookRoll;
    const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
    // Slow motion changes the look roll. At time scale 0.5 it is -500 times btLookRoll when
    // sprinting and -250 times when not. At full speed it is zero when sprinting and -100 times
    // lookRoll when not. Underwater, the swim value is used instead unless sprinting.
    if (walker && walker->sprintActive) {
        rollAmt = aim ? aim->sprintStrafeRoll : kDefaultSprintStrafeRoll;
        lookRollAmt = (1 - timeScale) * -1000 * btLookRoll;
    } else {
        rollAmt = aim ? aim->walkStrafeRoll : kDefaultWalkStrafeRoll;
        if (viewUnderwater)
            lookRollAmt = (aim ? aim->swimLookRoll : kDefaultLookRoll) * -100;
        else if (timeScale < 1)
            lookRollAmt = (1 - timeScale) * -500 * btLookRoll;
        else
            lookRollAmt = (aim ? aim->lookRoll : kDefaultLookRoll) * -100;
    }

    const float speed = returnSpeedAmt;
    // A return speed of 4 removes about 8 percent of the remaining rotation in a frame of 0.02
    // seconds.
    myTransform->setLocalRotation(Quaternion::slerp(myTransform->localRotation(), Quaternion::identity(), dt * speed));
    const Vector3 e = myTransform->localEulerAngles();
    // Capping the frame time at one second limits the turn after a long stall to 75 times the clip
    // angle.
    deltaAmt = kAngleRate * std::min(dt, 1.0f);
    const CamAndWeapAnims* anims = CamAndWeapAnimsComponent.get();
    const Vector3 a = anims ? anims->camAngleAnim : Vector3::zero();
    const Vector3 b = aim ? aim->camAngleBobAmt : kDefaultAngleBob;
    const float leanAmt = walker ? walker->leanAmt : 0.0f;
    const float strafe = walker ? walker->inputX : 0.0f;
    const float side = aim ? aim->side : 0.0f;
    // The clips' x channel turns the view sideways and their y channel tips it.
    tempCamAngles.x = e.x - a.y * b.y * deltaAmt + deltaAmt * CameraAnglesAnim.x;
    tempCamAngles.y = e.y - a.x * b.x * deltaAmt + deltaAmt * CameraAnglesAnim.y;
    tempCamAngles.z = e.z - a.z * b.z * deltaAmt + deltaAmt * CameraAnglesAnim.z - 3 * leanAmt * dt * speed -
                      strafe * rollAmt * dt * speed - side * lookRollAmt * dt * speed;
    myTransform->setLocalEulerAngles(tempCamAngles);
}

// Lets landValue sink during the first half of landTime and rise during the second. landState
// marks that the current landing already had its dip, so standing still does not start another.
void CameraControl::updateLandingDip() {
    const float now = Time::time();
    if (const FPSRigidBodyWalker* walker = FPSWalkerComponent.get()) {
        if (walker->fallingDistance >= kLandingFall || walker->jumping) {
            // A landing is armed again only after the previous dip has run out, so a hop during
            // the dip does not restart it.
            if (landStartTime + landTime < now) landState = false;
        } else if (!landState) {
            landStartTime = now;
            landState = true;
        }
    }
    if (landStartTime + landTime > now) {
        // The step is limited to 0.1 seconds of travel, so one slow frame cannot throw the dip far
        // down.
        const float step = landAmt * std::min(Time::deltaTime(), 0.1f);
        // With landAmt 10 and landTime 0.4, the value reaches about -2 after 0.2 seconds and is
        // back near 0 at 0.4.
        landValue += now < landStartTime + landTime / 2 ? -step : step;
    } else {
        // Frame times differ, so the two halves seldom cancel exactly; the reset keeps that
        // remainder out of the next dip.
        landValue = 0;
    }
    // Zooming cuts the dip to a third, so the aim is disturbed less.
    gunDown = landValue * (playerZoomed() ? 0.1f : 0.3f);
    // For 0.75 seconds after movingTime the sights get no dip, although landValue itself keeps
    // running.
    if (IronsightsComponent) IronsightsComponent->jumpAmt = movingTime + kMovedGrace > now ? 0.0f : gunDown;
}
