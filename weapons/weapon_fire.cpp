// Fire(): whether a shot may go now, its place on the schedule, its sound, and the
// routines that carry it out.
#include "engine/audio/audio_settings.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "player/camera_control.h"
#include "player/fps_rigid_body_walker.h"
#include "weapons/ironsights.h"
#include "weapons/player_weapons.h"
#include "weapons/weapon_behavior.h"

using engine::Time;

namespace {
// Guns slower than this keep time on the game clock: their shots never overlap.
constexpr float kAudioClockMaxFireRate = 0.3f;
constexpr float kEarliestShare = 0.8f;
constexpr float kCrossSpreadSpeed = 12;
const engine::Name kMuzzFlash("MuzzFlash");
const engine::Name kSpawnShell("SpawnShell");
}  // namespace

bool WeaponBehavior::Fire() {
    FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
    if (walker) walker->AnimatedCross(kCrossSpreadSpeed);
    if (!meleeActive) {
        if (doReload ? bulletsLeft <= 0 : ammo < 1) return false;
    }
    if (semiAuto && semiState) return false;
    if (CameraControlComponent && CameraControlComponent->rotating) return false;
    if (thirdPerson() && disableFiring) return false;

    if (walker && walker->holdingBreath && !meleeActive && !(fireableUnderwater && !walker->lowerGunForSwim)) {
        if (cantFireState) {
            playOnOtherfx(noammoSnd);
            cantFireState = false;
            waterFireState = true;
        }
        return false;
    }
    if (!meleeActive) {
        if (magazineReload()) {
            if (reloading() && !(!doReload && ammo > 0)) return false;
        } else {
            const bool interruptible = bulletsLeft >= 2 * bulletsToReload && now() - reloadEndTime >= reloadTime;
            if (reloading() ? !interruptible : bulletsLeft <= 0) return false;
        }
    }
    const bool switching = PlayerWeaponsComponent && PlayerWeaponsComponent->switching;
    if ((!canShoot || switching) && !doReleaseFire && !meleeActive) return false;
    if (now() <= recoveryTime + recoveryTimeAmt && !thirdPerson() && !doReleaseFire && !meleeActive) return false;
    if (now() <= startTime + readyTimeAmt) return false;

    // The clock is constant within a frame: a sample taken this very frame says nothing of whether it runs.
    const double audioClock = engine::AudioSettings::dspTime();
    const double sample = oldTimeFrame_ == Time::frameCount() ? olderTime_ : oldTime;
    if (audioClock != sample && fireRate < kAudioClockMaxFireRate) {
        time = audioClock;
        audioDisabled = false;
    } else {
        time = now();
        if (!audioDisabled) {
            lastFireTime = nextFireTime = 0;
            audioDisabled = true;
        }
    }
    // A fresh schedule only after the trigger paused: a held trigger keeps its schedule even when the
    // first frame allowed to shoot comes after the shot's time, so the rate holds at any frame rate.
    const bool afterPause = time > lastFireRequest_ + firingPauseMinimumTime;
    lastFireRequest_ = time;
    if (lastFireTime + kEarliestShare * fireRate > time) return false;
    if (afterPause) nextFireTime = time;
    if (Time::timeScale() < 1 && now() < shootStartTime + fireRate) return false;
    if (time <= nextFireTime - schedulingTime) return false;

    firePitch = engine::Random::range(0.96f, 1.0f);
    if (meleeActive) {
        if (firefx && meleeSnd) firefx->playOneShot(meleeSnd, fireVol);
        silentShots = true;
    } else {
        if (Time::timeScale() == 1)
            PlayerAltAutoFireSources(nextFireTime);
        else if (firefx && fireSnd)
            firefx->playOneShot(fireSnd, fireVol);
        silentShots = initialSilentShots;
    }
    lastFireTime = nextFireTime;
    nextFireTime += fireRate;

    if (!magazineReload()) {
        bulletsReloaded = 0;
        reloadStartTime = reloadEndTime = reloadLastStartTime = kNoReload;
    }
    stopRoutine("FireOneShot");
    startRoutine("FireOneShot", FireOneShot());
    stopRoutine("Reload");
    if (IronsightsComponent) IronsightsComponent->reloading = false;
    if (otherfx) otherfx->setClip({});
    if (isGun() && !meleeActive) {
        ++bulletsJustFired;
        startRoutine(kMuzzFlash);
        if (spawnShell) startRoutine(kSpawnShell);
    }
    if (!(walker && walker->holdingObject)) {
        shootStartTime = now();
        shooting = true;
        doReleaseFire = false;
    }
    return true;
}

void WeaponBehavior::PlayerAltAutoFireSources(double playTime) {
    if (!autoFireAsource1 || !autoFireAsource2) return;
    autoFireAsource1->setClip(fireSnd);
    autoFireAsource2->setClip(fireSnd);
    engine::AudioSource& source = curAutofireAsource ? *autoFireAsource2 : *autoFireAsource1;
    source.setVolume(fireVol);
    source.playScheduled(playTime);
    curAutofireAsource = !curAutofireAsource;
}
