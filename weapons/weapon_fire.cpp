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
}  // namespace

void WeaponBehavior::Fire() {
    FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
    if (walker) walker->AnimatedCross(kCrossSpreadSpeed);
    if (!meleeActive) {
        if (doReload ? bulletsLeft <= 0 : ammo < 1) return;
    }
    if (semiAuto && semiState) return;
    if (CameraControlComponent && CameraControlComponent->rotating) return;
    if (thirdPerson() && disableFiring) return;

    if (walker && walker->holdingBreath && !meleeActive && !(fireableUnderwater && !walker->lowerGunForSwim)) {
        if (cantFireState) {
            playOnOtherfx(noammoSnd);
            cantFireState = false;
            waterFireState = true;
        }
        return;
    }
    if (!meleeActive) {
        if (magazineReload()) {
            if (reloading() && !(!doReload && ammo > 0)) return;
        } else {
            const bool interruptible = bulletsLeft >= 2 * bulletsToReload && now() - reloadEndTime > reloadTime;
            if (reloading() ? !interruptible : bulletsLeft <= 0) return;
        }
    }
    const bool switching = PlayerWeaponsComponent && PlayerWeaponsComponent->switching;
    if ((!canShoot || switching) && !doReleaseFire && !meleeActive) return;
    if (now() <= recoveryTime + recoveryTimeAmt && !thirdPerson() && !doReleaseFire && !meleeActive) return;
    if (now() <= startTime + readyTimeAmt) return;

    const double audioClock = engine::AudioSettings::dspTime();
    if (audioClock != oldTime && fireRate < kAudioClockMaxFireRate) {
        time = audioClock;
        audioDisabled = false;
    } else {
        time = now();
        if (!audioDisabled) {
            lastFireTime = nextFireTime = 0;
            audioDisabled = true;
        }
    }
    if (lastFireTime + kEarliestShare * fireRate > time) return;
    if (time > lastFireTime + firingPauseMinimumTime) nextFireTime = time;
    if (Time::timeScale() < 1 && now() < shootStartTime + fireRate) return;
    if (time <= nextFireTime - schedulingTime) return;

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
    if (isGun() && !meleeActive) ++bulletsJustFired;
    if (!(walker && walker->holdingObject)) {
        shootStartTime = now();
        shooting = true;
        doReleaseFire = false;
    }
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
