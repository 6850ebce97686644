/*
 * Prepares a weapon for use and answers short questions about its state. onCreate finds the
 * player, camera and audio parts and brings the ammo counts into range once. InitializeWeapon can
 * run again later: it repeats the lookups, resets sound and ammo display, hides or shows the
 * model, and during a weapon switch starts the ready phase. Much of the state belongs to others,
 * such as the reload flag on Ironsights and the switching flag on PlayerWeapons, so both are read
 * through references that cacheReferences must have filled first.
 */
#include "weapons/weapon_behavior.h"

#include <algorithm>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/capsule_collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "player/camera_control.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/input_control.h"
#include "player/smooth_mouse_look.h"
#include "state/layers.h"
#include "weapons/ammo_text.h"
#include "weapons/ironsights.h"
#include "weapons/player_weapons.h"

ENGINE_REGISTER_COMPONENT(WeaponBehavior);

namespace {
// Within this long of the level's start the starting weapon acts at once.
constexpr float kLevelStartGrace = 2;
// Handed unchanged to the model's animator, so it has to match the name of a trigger there.
const engine::Name kReady("Ready");
}  // namespace

// Each string is the name under which the engine knows a member, separate from the C++ name.
// Renaming a member leaves the string as it was, and changing a string cuts off whatever refers to
// the member by it. The last entries expose routines and an operation by name in the same way.
void WeaponBehavior::describe(engine::TypeBuilder<WeaponBehavior>& t) {
    using W = WeaponBehavior;
    t.field("haveWeapon", &W::haveWeapon)
        .field("cycleSelect", &W::cycleSelect)
        .field("droppable", &W::droppable)
        .field("addsToTotalWeaps", &W::addsToTotalWeaps)
        .field("unarmed", &W::unarmed)
        .field("dropWillDupe", &W::dropWillDupe)
        .field("weaponDropObj", &W::weaponDropObj)
        .field("doReload", &W::doReload)
        .field("nonReloadWeapon", &W::nonReloadWeapon)
        .field("ammo", &W::ammo)
        .field("bulletsLeft", &W::bulletsLeft)
        .field("bulletsPerClip", &W::bulletsPerClip)
        .field("bulletsToReload", &W::bulletsToReload)
        .field("maxAmmo", &W::maxAmmo)
        .field("damage", &W::damage)
        .field("force", &W::force)
        .field("range", &W::range)
        .field("projectileCount", &W::projectileCount)
        .field("bulletMask", &W::bulletMask)
        .field("fireRate", &W::fireRate)
        .field("readyTime", &W::readyTime)
        .field("offhandThrowReadyMod", &W::offhandThrowReadyMod)
        .field("reloadTime", &W::reloadTime)
        .field("reloadLastTime", &W::reloadLastTime)
        .field("fireModeSelectable", &W::fireModeSelectable)
        .field("semiAuto", &W::semiAuto)
        .field("burstFire", &W::burstFire)
        .field("burstAndAuto", &W::burstAndAuto)
        .field("burstShots", &W::burstShots)
        .field("fireableUnderwater", &W::fireableUnderwater)
        .field("disableFiring", &W::disableFiring)
        .field("silentShots", &W::silentShots)
        .field("PistolSprintAnim", &W::PistolSprintAnim)
        .field("fireOnRelease", &W::fireOnRelease)
        .field("pullTime", &W::pullTime)
        .field("releaseTime", &W::releaseTime)
        .field("maxHoldTime", &W::maxHoldTime)
        .field("pullBackAmt", &W::pullBackAmt)
        .field("gunAnglesTarget", &W::gunAnglesTarget)
        .field("doCamPullAnim1", &W::doCamPullAnim1)
        .field("doCamPullAnim2", &W::doCamPullAnim2)
        .field("CamPullAnim1speed", &W::CamPullAnim1speed)
        .field("CamPullAnim2speed", &W::CamPullAnim2speed)
        .field("doCamReleaseAnim1", &W::doCamReleaseAnim1)
        .field("doCamReleaseAnim2", &W::doCamReleaseAnim2)
        .field("CamReleaseAnim1speed", &W::CamReleaseAnim1speed)
        .field("CamReleaseAnim2speed", &W::CamReleaseAnim2speed)
        .field("projectilePoolIndex", &W::projectilePoolIndex)
        .field("projSpawnForward", &W::projSpawnForward)
        .field("projectileForce", &W::projectileForce)
        .field("pullProjectileForce", &W::pullProjectileForce)
        .field("minimumProjForce", &W::minimumProjForce)
        .field("projRotUp", &W::projRotUp)
        .field("projRotSide", &W::projRotSide)
        .field("fuseTime", &W::fuseTime)
        .field("tpWeaponAnimType", &W::tpWeaponAnimType)
        .field("meleeSwingDelay", &W::meleeSwingDelay)
        .field("tpMeleeSwingDelay", &W::tpMeleeSwingDelay)
        .field("offhandMeleeAttack", &W::offhandMeleeAttack)
        .field("meleeAttackTime", &W::meleeAttackTime)
        .field("offhandMeleeDelay", &W::offhandMeleeDelay)
        .field("offhandMeleeRange", &W::offhandMeleeRange)
        .field("offhandMeleeDamage", &W::offhandMeleeDamage)
        .field("allowDownwardMelee", &W::allowDownwardMelee)
        .field("meleeIfNoAmmo", &W::meleeIfNoAmmo)
        .field("zoomIsBlock", &W::zoomIsBlock)
        .field("blockDefenseAmt", &W::blockDefenseAmt)
        .field("blockCoverage", &W::blockCoverage)
        .field("onlyBlockMelee", &W::onlyBlockMelee)
        .field("shootFromBlock", &W::shootFromBlock)
        .field("hitCancelsBlock", &W::hitCancelsBlock)
        .field("slomoBackstab", &W::slomoBackstab)
        .field("blockSound", &W::blockSound)
        .field("shotSpread", &W::shotSpread)
        .field("useRecoilIncrease", &W::useRecoilIncrease)
        .field("shotsBeforeRecoil", &W::shotsBeforeRecoil)
        .field("viewKickIncrease", &W::viewKickIncrease)
        .field("aimDirRecoilIncrease", &W::aimDirRecoilIncrease)
        .field("useWeaponKick", &W::useWeaponKick)
        .field("kickUp", &W::kickUp)
        .field("kickSide", &W::kickSide)
        .field("kickRoll", &W::kickRoll)
        .field("kickBackAmtUnzoom", &W::kickBackAmtUnzoom)
        .field("kickBackAmtZoom", &W::kickBackAmtZoom)
        .field("useViewClimb", &W::useViewClimb)
        .field("viewClimbUp", &W::viewClimbUp)
        .field("viewClimbSide", &W::viewClimbSide)
        .field("viewClimbRight", &W::viewClimbRight)
        .field("canZoom", &W::canZoom)
        .field("showAimingCrosshair", &W::showAimingCrosshair)
        .field("zoomFOV", &W::zoomFOV)
        .field("zoomFOVTp", &W::zoomFOVTp)
        .field("zoomFOVDz", &W::zoomFOVDz)
        .field("zoomSensitivity", &W::zoomSensitivity)
        .field("fpZoomForTp", &W::fpZoomForTp)
        .field("unzoomXPosition", &W::unzoomXPosition)
        .field("unzoomYPosition", &W::unzoomYPosition)
        .field("unzoomZPosition", &W::unzoomZPosition)
        .field("zoomXPosition", &W::zoomXPosition)
        .field("zoomYPosition", &W::zoomYPosition)
        .field("zoomZPosition", &W::zoomZPosition)
        .field("backstabXPosition", &W::backstabXPosition)
        .field("backstabYPosition", &W::backstabYPosition)
        .field("backstabZPosition", &W::backstabZPosition)
        .field("backstabRoll", &W::backstabRoll)
        .field("blockRoll", &W::blockRoll)
        .field("crouchWalkYPosition", &W::crouchWalkYPosition)
        .field("crouchYPosition", &W::crouchYPosition)
        .field("crouchXPosition", &W::crouchXPosition)
        .field("walkYPosition", &W::walkYPosition)
        .field("sprintXPosition", &W::sprintXPosition)
        .field("sprintYPosition", &W::sprintYPosition)
        .field("sprintZPosition", &W::sprintZPosition)
        .field("walkBobAngles", &W::walkBobAngles)
        .field("walkBobPosition", &W::walkBobPosition)
        .field("sprintBobAngles", &W::sprintBobAngles)
        .field("sprintBobPosition", &W::sprintBobPosition)
        .field("zoomBobAngles", &W::zoomBobAngles)
        .field("zoomBobPosition", &W::zoomBobPosition)
        .field("crouchBobAngles", &W::crouchBobAngles)
        .field("crouchBobPosition", &W::crouchBobPosition)
        .field("proneBobAngles", &W::proneBobAngles)
        .field("proneBobPosition", &W::proneBobPosition)
        .field("swayAmountUnzoomed", &W::swayAmountUnzoomed)
        .field("swayAmountZoomed", &W::swayAmountZoomed)
        .field("idleSwayAmt", &W::idleSwayAmt)
        .field("swimIdleSwayAmt", &W::swimIdleSwayAmt)
        .field("zoomIdleSwayAmt", &W::zoomIdleSwayAmt)
        .field("rollSwayAmt", &W::rollSwayAmt)
        .field("strafeRoll", &W::strafeRoll)
        .field("strafeSideUnzoom", &W::strafeSideUnzoom)
        .field("strafeSideZoom", &W::strafeSideZoom)
        .field("strafeSideSprint", &W::strafeSideSprint)
        .field("horizontalDZ", &W::horizontalDZ)
        .field("verticalDZUpper", &W::verticalDZUpper)
        .field("verticalDZLower", &W::verticalDZLower)
        .field("shotOrigin", &W::shotOrigin)
        .field("fireSnd", &W::fireSnd)
        .field("meleeSnd", &W::meleeSnd)
        .field("reloadSnd", &W::reloadSnd)
        .field("reloadLastSnd", &W::reloadLastSnd)
        .field("noammoSnd", &W::noammoSnd)
        .field("readySnd", &W::readySnd)
        .field("pullSnd", &W::pullSnd)
        .field("fireVol", &W::fireVol)
        .field("weaponMesh", &W::weaponMesh)
        .field("PlayerModelAnim", &W::PlayerModelAnim)
        .field("tpPistolAnim", &W::tpPistolAnim)
        .field("tpShotgunAnim", &W::tpShotgunAnim)
        .field("tpBowAnim", &W::tpBowAnim)
        .field("tpUseShotgunAnims", &W::tpUseShotgunAnims)
        .field("muzzleFlash", &W::muzzleFlash)
        .field("TPmuzzleRenderer", &W::TPmuzzleRenderer)
        .field("muzzleLightObj", &W::muzzleLightObj)
        .field("muzzleLightDelay", &W::muzzleLightDelay)
        .field("muzzleLightReduction", &W::muzzleLightReduction)
        .field("useMuzzleSmoke", &W::useMuzzleSmoke)
        .field("muzzleSmokeParticles", &W::muzzleSmokeParticles)
        .field("muzzleSmokeColor", &W::muzzleSmokeColor)
        .field("muzzleSmokeAlpha", &W::muzzleSmokeAlpha)
        .field("muzzleSmokeOffset", &W::muzzleSmokeOffset)
        .field("smokeForward", &W::smokeForward)
        .field("thirdPersonSmokePos", &W::thirdPersonSmokePos)
        .field("barrelSmokeParticles", &W::barrelSmokeParticles)
        .field("barrelSmokeShots", &W::barrelSmokeShots)
        .field("barrelSmokeOffset", &W::barrelSmokeOffset)
        .field("barrelSmokeDuration", &W::barrelSmokeDuration)
        .field("spawnShell", &W::spawnShell)
        .field("shellRBPoolIndex", &W::shellRBPoolIndex)
        .field("shellEjectPosition", &W::shellEjectPosition)
        .field("shellEjectPositionZoom", &W::shellEjectPositionZoom)
        .field("shellEjectPositionTP", &W::shellEjectPositionTP)
        .field("shellScale", &W::shellScale)
        .field("shellEjectDelay", &W::shellEjectDelay)
        .field("shellForce", &W::shellForce)
        .field("shellUp", &W::shellUp)
        .field("shellSide", &W::shellSide)
        .field("shellForward", &W::shellForward)
        .field("shellRotateUp", &W::shellRotateUp)
        .field("shellRotateSide", &W::shellRotateSide)
        .field("shellDuration", &W::shellDuration)
        .field("useLight", &W::useLight)
        .field("useZoomSwitch", &W::useZoomSwitch)
        .field("lightBaseObj", &W::lightBaseObj)
        .field("flipLightFacing", &W::flipLightFacing)
        .field("lightOn", &W::lightOn)
        .field("lightConeMesh", &W::lightConeMesh)
        .field("spot", &W::spot)
        .field("point", &W::point)
        .routine("MuzzFlash", &W::MuzzFlash)
        .routine("SpawnShell", &W::SpawnShell)
        .routine("FireOneShot", &W::FireOneShot)
        .routine("Reload", &W::Reload)
        .operation("InitializeWeapon", &W::InitializeWeapon);
}

// InitializeWeapon stamps startTime from this clock, so times compared with startTime should come
// from it too.
float WeaponBehavior::now() const { return engine::Time::time(); }

// The flag sits on the player's Ironsights rather than on the weapon, so it does not tell which
// weapon is reloading. Without that component the answer is false.
bool WeaponBehavior::reloading() const { return IronsightsComponent && IronsightsComponent->reloading; }

// With no camera control the view counts as first person.
bool WeaponBehavior::thirdPerson() const { return CameraControlComponent && CameraControlComponent->thirdPersonActive; }

// A zoomed player with a weapon that is not a gun gets false here.
bool WeaponBehavior::zoomedGun() const { return FPSPlayerComponent && FPSPlayerComponent->zoomed && isGun(); }

// Judges by the progress of the animator's state on layer 0: at 0.5 the result is false, at 0.7 it
// is true. Without an animator it is true, so a caller waiting for false would wait for as long as
// the animator is missing.
bool WeaponBehavior::busy() const {
    return !AnimatorComponent || AnimatorComponent->currentState(0).normalizedTime > 0.65f;
}

// Run at creation and again on each InitializeWeapon, because the camera, player or holder may not
// have been there the first time. The order matters: the camera leads to its control, the control
// to the player, and the player to the components on it. References to the player's parts are
// looked up afresh on each run, while the camera control and the animators are only filled in
// while empty, so one set earlier stays.
void WeaponBehavior::cacheReferences() {
    engine::Camera* camera = engine::Camera::main();
    // Stays null without a main camera, and onLateUpdate then does nothing.
    mainCamTransform = camera ? &camera->transform() : nullptr;
    if (!CameraControlComponent && camera) CameraControlComponent = camera->object().getComponent<CameraControl>();
    // The player held by the camera control wins over one found before. The search by tag is the
    // last resort, used only while no player is known.
    if (CameraControlComponent && CameraControlComponent->playerObj) playerObj = CameraControlComponent->playerObj;
    if (!playerObj) playerObj = object().world().findWithTag("Player");
    // With no player found, the component references below keep whatever they held, so their users
    // still have to test them.
    if (playerObj) {
        FPSPlayerComponent = playerObj->getComponent<FPSPlayer>();
        FPSWalkerComponent = playerObj->getComponent<FPSRigidBodyWalker>();
        InputComponent = playerObj->getComponent<InputControl>();
        IronsightsComponent = playerObj->getComponent<Ironsights>();
        capsule = playerObj->getComponent<engine::CapsuleCollider>();
    }
    MouseLookComponent = SmoothMouseLook::Instance.get();
    // The inventory is looked for on the direct parent only; a weapon nested one level deeper
    // would not find it.
    if (engine::Transform* holder = transform().parent())
        PlayerWeaponsComponent = holder->object().getComponent<PlayerWeapons>();
    if (!AnimatorComponent) AnimatorComponent = object().getComponent<engine::Animator>();
    // The model's animator is reached through weaponMesh, so a weapon without a mesh plays no
    // model animations through setModelTrigger.
    if (!WeaponAnimatorComponent && weaponMesh) WeaponAnimatorComponent = weaponMesh->getComponent<engine::Animator>();
    if (!CameraAnimatorComponent && camera) CameraAnimatorComponent = camera->object().getComponent<engine::Animator>();
}

// Roles go by the order of the audio sources on the object: the first fires, the second plays
// other sounds, the third is the second auto-fire source. Reordering them on the object swaps the
// roles without an error.
void WeaponBehavior::takeAudioSources() {
    std::vector<engine::AudioSource*> sources = object().getComponents<engine::AudioSource>();
    // All sources are assigned together or not at all, so testing firefx also covers the other
    // two. After this return a new weapon has none of them and stays silent where its users check
    // for that.
    if (sources.size() < 3) {
        engine::log::error("weapon '", object().name(), "' needs three audio sources, has ", sources.size());
        return;
    }
    // Both names refer to one source, so a clip or setting given to firefx also applies to
    // autoFireAsource1.
    firefx = autoFireAsource1 = sources[0];
    otherfx = sources[1];
    autoFireAsource2 = sources[2];
    firefx->setClip(fireSnd);
}

void WeaponBehavior::onCreate() {
    cacheReferences();
    takeAudioSources();
    // Bare hands have no ammo to bring into range; the members set below keep their initial
    // values.
    if (unarmed) return;
    // A gun keeps the rounds it was given, within its clip: 45 in a clip of 30 becomes 30, and -1
    // becomes 0. Anything else starts with a full clip. The limits here and below must not be
    // negative, because std::clamp is undefined when the upper bound lies under the lower.
    bulletsLeft = isGun() ? std::clamp(bulletsLeft, 0, bulletsPerClip) : bulletsPerClip;
    // The same layers as bulletMask without water. Being computed once, it does not follow a later
    // change of bulletMask.
    liquidMask = bulletMask & ~layer::bit(layer::Water);
    // Game time does not go below zero, so -1 cannot be mistaken for the time of a real shot.
    shootStartTime = -1;
    shotSpreadAmt = shotSpread;
    // Keeps the value from the data, so it is still known if silentShots changes during play.
    initialSilentShots = silentShots;
    ammo = std::clamp(ammo, 0, maxAmmo);
    bulletsToReload = std::clamp(bulletsToReload, 0, bulletsPerClip);
    recoveryTimeAmt = PistolSprintAnim ? 0.2f : 0.4f;
}

// Works in two parts. The first always runs and brings references, sound, display and model up to
// date. The second, after the early return, starts the ready phase and is reached only during a
// switch to a weapon that can act. The ammo limits from onCreate are not applied again, so ammo
// used or gained since then is kept.
void WeaponBehavior::InitializeWeapon() {
    cacheReferences();
    takeAudioSources();
    // This one test is enough for autoFireAsource2 as well, since takeAudioSources sets them
    // together.
    if (firefx) {
        firefx->setSpatialBlend(0);
        autoFireAsource2->setClip(fireSnd);
    }
    firingPauseMinimumTime = fireRate;
    CancelWeaponPull(false);
    initializeMuzzle();

    if (FPSPlayerComponent) {
        FPSPlayer& player = *FPSPlayerComponent;
        // Cleared when the player has no display object, so no text of an earlier player is left
        // behind.
        AmmoText1 = player.ammoUiObj ? player.ammoUiObj->getComponent<AmmoText>() : nullptr;
        AmmoText2 = player.ammoUiObjShadow ? player.ammoUiObjShadow->getComponent<AmmoText>() : nullptr;
        if (player.canvasObj) player.canvasObj->setActive(true);
        // The text is switched off as well as on: changing from a gun to a melee weapon has to
        // hide the count the gun left showing. The shadow follows the text, otherwise it would
        // remain alone on screen.
        const bool show = player.showAmmo && !unarmed && isGun();
        for (const auto& text : {player.ammoUiObj, player.ammoUiObjShadow})
            if (text) text->setActive(show);
    }
    // Has to come before the return below, because an empty weapon without a magazine is stopped
    // there and its model must still be hidden.
    updatePutAway();

    // A weapon with no ammo still counts if it reloads or swings. With ammo 0, doReload false and
    // meleeSwingDelay 0 there is nothing to make ready.
    const bool canAct = ammo > 0 || doReload || meleeSwingDelay > 0;
    const bool switching = PlayerWeaponsComponent && PlayerWeaponsComponent->switching;
    // At 1.5 seconds into the level, and at exactly 2, this returns before startTime and
    // readyTimeAmt are set, so no ready phase begins. A call outside a weapon switch ends here
    // too, which lets InitializeWeapon refresh a weapon without replaying its ready sound.
    if (unarmed || !canAct || engine::Time::timeSinceLevelLoad() <= kLevelStartGrace || !switching) return;
    // A stopped routine can no longer clear the reload flag itself, so both steps belong together.
    // With the flag left set, reloading() would go on returning true for the new weapon.
    stopRoutine("Reload");
    if (IronsightsComponent) IronsightsComponent->reloading = false;
    // Start of the ready phase; its length, readyTimeAmt, is set on both paths below.
    startTime = now();
    // Jumps straight to the target angles, so the weapon does not come up in a pose left from its
    // last use.
    gunAngles = gunAnglesTarget;
    transform().setLocalEulerAngles(gunAngles);
    // The mark counts for one initialization only, so it is cleared at once. The ready time is
    // scaled, for example 0.6 with a factor of 0.5 gives 0.3, and the return skips the ready sound
    // and animation.
    if (isOffhandThrow) {
        isOffhandThrow = false;
        readyTimeAmt = readyTime * offhandThrowReadyMod;
        return;
    }
    readyTimeAmt = readyTime;
    playOnOtherfx(readySnd);
    // The sound above plays in either case, but the ready animation is held back while the
    // inventory runs an offhand throw.
    if (!(PlayerWeaponsComponent && PlayerWeaponsComponent->offhandThrowActive)) setModelTrigger(kReady);
}

// An empty weapon without a magazine (the last grenade thrown) is put away: its model hides and it
// cannot fire, but the hands stay free to switch and an offhand throw runs on.
void WeaponBehavior::updatePutAway() {
    const bool empty = !unarmed && !doReload && !nonReloadWeapon && ammo <= 0;
    // Acts only when the state changes. Repeated calls therefore leave the model alone, and one
    // hidden for another reason is not switched on by a weapon that was never put away.
    if (empty == putAway) return;
    putAway = empty;
    // Works in both directions: once ammo is above zero again, the next call brings the model
    // back.
    if (weaponMesh) weaponMesh->setActive(!putAway);
}

void WeaponBehavior::playOnOtherfx(const engine::AssetRef<engine::AudioClip>& clip) {
    // otherfx is missing when the object had too few audio sources, and a weapon may have no clip
    // for an event; both simply give no sound.
    if (!otherfx || !clip) return;
    // Undoes a volume that earlier use may have left on the shared source.
    otherfx->setVolume(1);
    otherfx->setClip(clip);
    otherfx->playOneShot(clip, 1);
}

void WeaponBehavior::setModelTrigger(engine::Name trigger) {
    // Weapons without an animated model are allowed, so a missing animator is passed over.
    if (WeaponAnimatorComponent) WeaponAnimatorComponent->setTrigger(trigger);
}

void WeaponBehavior::setCameraTrigger(engine::Name trigger, float speed) {
    if (!CameraAnimatorComponent) return;
    // The speed is set on the whole animator before the trigger, so the new animation starts at
    // it. It is not put back here, which is why each caller has to pass the speed it wants.
    CameraAnimatorComponent->setSpeed(speed);
    CameraAnimatorComponent->setTrigger(trigger);
}
