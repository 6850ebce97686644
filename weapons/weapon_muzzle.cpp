// The shot on the weapon itself: the muzzle flash and light, the smoke puff and the
// barrel smoke after a burst.
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "player/camera_control.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/input_control.h"
#include "weapons/player_weapons.h"
#include "weapons/weapon_behavior.h"

using engine::Time;
using engine::Vector3;

namespace {
constexpr float kMuzzleLightIntensity = 8;
constexpr float kBarrelSmokeWait = 0.45f;
// Seconds after the last shot during which a held trigger still counts as firing and holds barrel
// smoke back.
constexpr float kFiringWindow = 0.1f;

int burstOf(const engine::ParticleSystem& ps) { return static_cast<int>(std::lround(ps.emissionRate())); }
}  // namespace

// Renderer and light are looked up for any weapon, but the rest of the setup is for guns with a
// muzzle flash. The flash starts hidden until MuzzFlash() shows it.
void WeaponBehavior::initializeMuzzle() {
    if (muzzleFlash) FPmuzzleRenderer = muzzleFlash->getComponent<engine::MeshRenderer>();
    if (muzzleLightObj) muzzleLightComponent = muzzleLightObj->getComponent<engine::Light>();
    if (unarmed || !isGun() || !muzzleFlash) return;
    if (FPmuzzleRenderer) {
        FPmuzzleRenderer->setEnabled(false);
        muzzleFlashColor = FPmuzzleRenderer->material().color();
    }
    if (TPmuzzleRenderer) TPmuzzleRenderer->setEnabled(false);
    if (muzzleLightComponent) muzzleLightComponent->setEnabled(false);
    // Alpha lost per second in updateMuzzle(). A flash starting at 0.5 lasts 0.25 seconds at 2,
    // about 0.14 at 3.5 and 0.08 at 6.5. Several projectiles per shot take precedence over
    // semiAuto.
    muzzleFlashReduction = projectileCount >= 2 ? 2 : semiAuto ? 3.5f : 6.5f;
    if (useLight) showFlashlight();
}

void WeaponBehavior::updateMuzzle() {
    if (thirdPerson()) {
        muzzleRendererComponent = TPmuzzleRenderer;
        // Hidden on each third-person frame, so a flash begun before the view changed does not
        // stay on screen.
        if (FPmuzzleRenderer) FPmuzzleRenderer->setEnabled(false);
    } else {
        muzzleRendererComponent = FPmuzzleRenderer;
    }
    if (muzzleFlash && muzzleRendererComponent && muzzleRendererComponent->enabled()) {
        if (muzzleFlashColor.a > 0) {
            // Clamped at zero so that the test below switches the renderer off in the same frame.
            muzzleFlashColor.a = std::max(0.0f, muzzleFlashColor.a - muzzleFlashReduction * Time::deltaTime());
            muzzleRendererComponent->material().setColor(muzzleFlashColor);
        }
        if (muzzleFlashColor.a <= 0) muzzleRendererComponent->setEnabled(false);
    }
    engine::Light* light = muzzleLightComponent.get();
    if (!light) return;
    if (thirdPerson()) {
        light->setIntensity(0);
        light->setEnabled(false);
        return;
    }
    if (!light->enabled()) return;
    // Full brightness holds for muzzleLightDelay after the shot, then falls steadily: from 8, a
    // muzzleLightReduction of 100 takes 0.08 seconds.
    if (light->intensity() > 0 && now() - shootStartTime > muzzleLightDelay)
        light->setIntensity(light->intensity() - muzzleLightReduction * Time::deltaTime());
    if (light->intensity() <= 0) light->setEnabled(false);
}

// Needs mainCamTransform, which both callers check first. The z offset runs along the weapon's
// look direction, x and y along the camera's axes; aiming drops x and y, which centres the smoke
// on the view.
Vector3 WeaponBehavior::smokeSpot(Vector3 offset, bool aimedPlacement) const {
    const engine::Transform& cam = *mainCamTransform;
    const Vector3 ahead = cam.position() + cam.forward() * smokeForward + weaponLookDirection * offset.z;
    if (aimedPlacement) return ahead;
    return ahead + cam.right() * offset.x + cam.up() * offset.y;
}

// Sets up the flash in one pass without waiting; updateMuzzle() does the fading on later frames.
engine::Routine WeaponBehavior::MuzzFlash() {
    if (!muzzleFlash || !mainCamTransform) co_return;
    const bool underWater = FPSWalkerComponent && FPSWalkerComponent->holdingBreath;
    const bool zoomed = FPSPlayerComponent && FPSPlayerComponent->zoomed;
    // Under water there is no light or smoke puff, just a flash in the water colour.
    if (!underWater) {
        if (!thirdPerson() && muzzleLightComponent) {
            muzzleLightComponent->setEnabled(true);
            muzzleLightComponent->setIntensity(kMuzzleLightIntensity);
        }
        if (useMuzzleSmoke && muzzleSmokeParticles) {
            engine::ParticleSystem& puff = *muzzleSmokeParticles;
            puff.setStartColor({muzzleSmokeColor.r, muzzleSmokeColor.g, muzzleSmokeColor.b, muzzleSmokeAlpha});
            const Vector3 at = thirdPerson() && thirdPersonSmokePos ? thirdPersonSmokePos->transform().position()
                                                                   : smokeSpot(muzzleSmokeOffset, zoomed);
            puff.transform().setPosition(at);
            puff.emit(burstOf(puff));
        }
    }
    // The flag keeps a second BarrelSmoke() from starting while one runs.
    if (barrelSmokeParticles && bulletsJustFired >= barrelSmokeShots && !barrelSmokeActive) {
        barrelSmokeActive = true;
        startRoutine("BarrelSmoke", BarrelSmoke());
    }
    const engine::Color water = PlayerWeaponsComponent ? PlayerWeaponsComponent->waterMuzzleFlashColor : engine::Color::white();
    muzzleFlashColor = underWater ? engine::Color{water.r, water.g, water.b, 0} : engine::Color::white();
    // The random alpha varies brightness and duration alike, since the fade starts from it.
    muzzleFlashColor.a = engine::Random::range(0.4f, 0.5f);
    engine::MeshRenderer* flash = muzzleRendererComponent ? muzzleRendererComponent.get() : FPmuzzleRenderer.get();
    if (flash) {
        flash->material().setColor(muzzleFlashColor);
        flash->setEnabled(true);
    }
    const float roll = engine::Random::value() * 360;
    // The third-person flash turns about its own forward axis from where it is, keeping its tilt;
    // the first-person one has its rotation replaced.
    if (thirdPerson() && flash)
        flash->transform().setLocalRotation(flash->transform().localRotation() * engine::Quaternion::euler(0, 0, roll));
    else
        muzzleFlash->transform().setLocalRotation(engine::Quaternion::euler(0, 0, roll));
}

engine::Routine WeaponBehavior::BarrelSmoke() {
    // Taken before the wait, so the wait counts towards the duration: a barrelSmokeDuration of 2
    // leaves about 1.55 seconds of smoke.
    const float start = now();
    co_await engine::waitSeconds(kBarrelSmokeWait);
    for (;;) {
        const bool sprinting = FPSWalkerComponent && FPSWalkerComponent->sprintActive;
        const bool offhandThrow = PlayerWeaponsComponent && PlayerWeaponsComponent->offhandThrowActive;
        // Checked anew after each wait, because the particles or camera may have gone meanwhile.
        if (now() >= start + barrelSmokeDuration || now() < lastMeleeTime + meleeAttackTime || sprinting ||
            offhandThrow || !barrelSmokeParticles || !mainCamTransform)
            break;
        const bool fireHeld = InputComponent && InputComponent->fireHold;
        const bool stillFiring = fireHeld && !reloading() && now() - shootStartTime < kFiringWindow;
        if (!stillFiring && Time::timeScale() > 0) {
            engine::ParticleSystem& smoke = *barrelSmokeParticles;
            const bool zoomed = FPSPlayerComponent && FPSPlayerComponent->zoomed;
            smoke.transform().setPosition(smokeSpot(barrelSmokeOffset, zoomed));
            smoke.emit(burstOf(smoke));
        }
        // Outside the test above, so frames without smoke also yield; otherwise the loop would
        // spin without end.
        co_await engine::nextFrame();
    }
    // Each way out of the loop leads here, and without this no later burst could smoke.
    barrelSmokeActive = false;
}
