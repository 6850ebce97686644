// Reloading: the reload routine (a whole magazine, or one shell of a shell-by-shell
// reload), and when a reload starts, completes early or is cancelled.
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/input_control.h"
#include "weapons/ironsights.h"
#include "weapons/player_weapons.h"
#include "weapons/weapon_behavior.h"
#include "weapons/varied_pitch.h"

using engine::Time;

namespace {
constexpr float kLevelStartGrace = 2;
constexpr float kSprintInput = 0.75f;
const engine::Name kReload("Reload");
const engine::Name kNeutral("Neutral");
const engine::Name kCamIdle("CamIdle");
const engine::Name kCamReloadPistol("CamReloadPistol");
const engine::Name kCamReloadRifle("CamReloadAK47");
const engine::Name kCamReloadSmg("CamReloadMP5");
const engine::Name kCamReloadSingle("CamReloadSingle");
const engine::Name kReloadSingle("ReloadSingle");
const engine::Name kReloadLast("ReloadLast");
const engine::Name kPump("Pump");

// True for 5, 6 and 7; it only picks the camera animation.
bool isRifleSlot(int weaponNumber) { return weaponNumber >= 5 && weaponNumber <= 7; }
}  // namespace

// Shared test for reloads asked for by the player or by other code. A held trigger blocks it; a
// missing input component counts as not held.
bool WeaponBehavior::mayStartReload() const {
    const InputControl* input = InputComponent.get();
    return !reloading() && ammo >= 1 && doReload && bulletsLeft < bulletsPerClip && now() - shootStartTime > fireRate &&
           !(input && input->fireHold);
}

// True means the routine was started; Reload can still leave at its own checks, for example during
// the first two seconds of a level.
bool WeaponBehavior::CheckForReload() {
    if (!mayStartReload()) return false;
    startRoutine("Reload", Reload());
    return true;
}

void WeaponBehavior::requestReload() {
    const InputControl* input = InputComponent.get();
    if (!input || !input->reloadPress || !mayStartReload()) return;
    // With this set, cancelReload will not complete a cancelled reload early.
    sprintReloadState = true;
    startRoutine("Reload", Reload());
}

// Cancels a running reload for a sprint, a held trigger or a hidden weapon, and otherwise starts
// one when the magazine is empty.
void WeaponBehavior::superviseReload() {
    const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
    const InputControl* input = InputComponent.get();
    const bool fireHeld = input && input->fireHold;
    const bool sprintCancels = walker && walker->sprintActive && walker->moving && !walker->sprintReload && !fireHeld &&
                               !walker->cancelSprint;
    // From the moment the next shell is due: the check runs before the reload's own step in the frame,
    // so a held trigger is never starved by the next insertion.
    const bool shellInterrupted = fireHeld && !magazineReload() && bulletsReloaded >= 2 * bulletsToReload &&
                                  now() - reloadEndTime >= reloadTime;
    const bool hidden = walker && walker->hideWeapon;
    // Returns even when no reload is running, so an empty weapon does not start reloading during
    // such a sprint or while hidden.
    if (sprintCancels || shellInterrupted || hidden) {
        if (reloading()) cancelReload();
        return;
    }
    const bool switching = PlayerWeaponsComponent && PlayerWeaponsComponent->switching;
    // An automatic reload also waits for the last shot to finish, for a weapon switch to end and
    // for the readying time after startTime.
    if (bulletsLeft <= 0 && now() - shootStartTime > fireRate && (canShoot || (walker && walker->sprintReload)) &&
        ammo >= 1 && !reloading() && !switching && !hidden && now() > startTime + readyTimeAmt)
        startRoutine("Reload", Reload());
}

// Stops the routine before touching the counts, so a waiting reload cannot wake later and add
// rounds again. A shell-by-shell reload keeps the shells already inserted.
void WeaponBehavior::cancelReload() {
    IronsightsComponent->reloading = false;
    stopRoutine("Reload");
    if (!magazineReload()) {
        bulletsReloaded = 0;
        reloadStartTime = reloadEndTime = reloadLastStartTime = kNoReload;
    }
    setCameraTrigger(kCamIdle);
    // Past half way the magazine counts as changed: with a reloadTime of 3, a cancel after 1.6
    // seconds fills it and one after 1.4 does not.
    if (magazineReload() && now() - reloadStartTime > reloadTime * 0.5f && !sprintReloadState) {
        completeReloadEarly();
        return;
    }
    if (otherfx) otherfx->setClip({});
    if (magazineReload()) setModelTrigger(kReload);
}

void WeaponBehavior::completeReloadEarly() {
    // Moves rounds without creating any: with a clip of 30, 10 left and 12 in reserve, 20 are
    // needed, so the gun ends with 22 and the reserve with 0.
    bulletsNeeded = bulletsPerClip - bulletsLeft;
    if (ammo >= bulletsNeeded) {
        ammo -= bulletsNeeded;
        bulletsLeft = bulletsPerClip;
    } else {
        bulletsLeft += ammo;
        ammo = 0;
    }
    sprintReloadState = true;
}

// One pass fills a magazine, or inserts one step of shells and starts itself again. The chain ends
// when nothing is needed, or at the check for ammo below 1.
engine::Routine WeaponBehavior::Reload() {
    const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
    const bool sprintingHard = walker && walker->sprintActive &&
                               (std::fabs(horizontal_) > kSprintInput || std::fabs(vertical_) > kSprintInput) &&
                               !walker->cancelSprint && !walker->sprintReload;
    if (meleeActive || (walker && walker->hideWeapon) || Time::timeSinceLevelLoad() <= kLevelStartGrace ||
        sprintingHard || ammo < 1 || !IronsightsComponent)
        co_return;
    Ironsights& sights = *IronsightsComponent;
    if (FPSPlayerComponent) FPSPlayerComponent->zoomed = false;
    if (magazineReload()) {
        if (otherfx && reloadSnd) {
            otherfx->setClip(reloadSnd);
            otherfx->play();
        }
        setCameraTrigger(PistolSprintAnim ? kCamReloadPistol : isRifleSlot(weaponNumber) ? kCamReloadRifle : kCamReloadSmg);
        setModelTrigger(kReload);
    }
    sights.reloading = true;
    reloadStartTime = now();
    burstState = false;
    burstShotsFired = 0;

    // The first shells go in without a wait; later passes find bulletsReloaded above zero and wait
    // reloadTime each.
    if (magazineReload() || bulletsReloaded >= 1) co_await engine::waitSeconds(reloadTime);
    // Counted after the wait, so a change in bulletsLeft meanwhile is respected.
    bulletsNeeded = bulletsPerClip - bulletsLeft;

    if (magazineReload()) {
        sights.reloading = false;
        if (ammo >= bulletsNeeded) {
            ammo -= bulletsNeeded;
            bulletsLeft = bulletsPerClip;
        } else {
            bulletsLeft += ammo;
            ammo = 0;
        }
        co_return;
    }

    // Kept in a local because the tests below need the count from before this insertion. The step
    // is cut to fit: with 2 per step and 1 needed, 1 is inserted.
    const int needed = bulletsNeeded;
    const int step = needed >= bulletsToReload ? bulletsToReload : needed;
    if (ammo >= step) {
        ammo -= step;
        bulletsLeft += step;
        // Grows by a full step even when fewer fitted, matching superviseReload, which compares it
        // with two full steps.
        bulletsReloaded += bulletsToReload;
    } else {
        bulletsLeft += ammo;
        ammo = 0;
    }
    if (needed < 1) {
        sights.reloading = false;
        bulletsReloaded = 0;
        co_return;
    }

    // Started before the last-shell branch below clears sights.reloading, since a new pass sets
    // that flag to true.
    startRoutine("Reload", Reload());
    setModelTrigger(kReload);
    setCameraTrigger(kCamReloadSingle);
    // The ammo here is what remains after the insertion: with 3 needed, 1 per step and a single
    // shell in reserve, this was the last one.
    const bool moreToCome = needed > bulletsToReload && ammo > 0;
    const engine::AssetRef<engine::AudioClip>& clip = moreToCome ? reloadSnd : reloadLastSnd;
    if (!proneBody()) setBodyTrigger(moreToCome ? kReloadSingle : kReloadLast);
    if (!moreToCome) {
        setModelTrigger(kNeutral);
        if (!proneBody() && tpUseShotgunAnims) setBodyTrigger(tpShotgunAnim.get(), kPump);
        reloadLastStartTime = now();
        sights.reloading = false;
    }
    if (otherfx && clip) {
        otherfx->setClip(clip);
        otherfx->setVolume(1);
        setVariedPitch(*otherfx, 0.95f);
        otherfx->playOneShot(clip, 1);
    }
    // superviseReload measures from here when the next shell is due.
    reloadEndTime = now();
}
