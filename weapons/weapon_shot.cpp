// One shot: the camera's kick, the cartridge, and each pellet as a ray, a swing or a
// pooled projectile; what a pellet does to what it hits.
#include <algorithm>
#include <cmath>

#include "engine/animation/animator.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "platform/camera_shake/camera_shaker.h"
#include "player/camera_control.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "player/smooth_mouse_look.h"
#include "state/layers.h"
#include "weapons/arrow_object.h"
#include "weapons/grenade_object.h"
#include "weapons/ironsights.h"
#include "weapons/player_hits.h"
#include "weapons/velo_object_pool.h"
#include "weapons/weapon_behavior.h"
#include "weapons/weapon_effects.h"

using engine::Time;
using engine::Vector3;

namespace {
constexpr float kOffhandSprintWait = 0.15f;
// Multiplies aimDir, a sum of two vectors of about unit length, so with a small spread the point
// lies about 40 units away.
constexpr float kAimPointFallback = 20;
constexpr float kChestHeight = 0.8f;
constexpr float kCloseThirdPersonHit = 1.5f;
constexpr float kSwingRadiusShare = 0.3f;
// A tracer leaves from the muzzle itself: the gun hides its tail on the first frame.
constexpr float kTracerDist = 0;
constexpr float kTracerDistSwim = 0.5f;
const engine::Name kFire("Fire");
const engine::Name kMelee("Melee");
const engine::Name kMeleeSwingRight("MeleeSwingRight");
const engine::Name kMeleeSwingLeft("MeleeSwingLeft");
const engine::Name kCamMeleeSwingRight("CamMeleeSwingRight");
const engine::Name kCamMeleeSwingLeft("CamMeleeSwingLeft");
const engine::Name kSwingRight("SwingRight");
const engine::Name kSwingLeft("SwingLeft");
const engine::Name kOffhandMelee("OffhandMelee");
const engine::Name kPump("Pump");
}  // namespace

// Runs as a routine because a swing lands only after its delay. It shakes the camera, then plays a
// swing or spends a cartridge, and then resolves the pellets one by one. Without a camera
// transform nothing is fired or spent.
engine::Routine WeaponBehavior::FireOneShot() {
    if (!mainCamTransform) co_return;
    if (platform::CameraShaker* shaker = platform::CameraShaker::Instance.get().get()) {
        shaker->defaultPosInfluence = {0, 0, -5};
        shaker->defaultRotInfluence = {};
        shaker->ShakeOnce(1.5f, 0, 0.05f, 0.01f);
    }
    const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
    if (meleeActive && walker && walker->sprintActive) co_await engine::waitSeconds(kOffhandSprintWait);
    // Counted up in HitObject across all pellets of the shot, so it must be cleared here.
    hitCount = 0;

    if (!isGun() || meleeActive) {
        const bool backstab = FPSPlayerComponent && FPSPlayerComponent->canBackstab;
        // Ordinary swings alternate: a right swing clears swingSide and a left one sets it. A
        // possible backstab forces the right swing, and the offhand strike leaves swingSide alone.
        if ((swingSide || backstab) && !meleeActive) {
            setCameraTrigger(kCamMeleeSwingRight, 1.7f);
            setModelTrigger(kMeleeSwingRight);
            setBodyTrigger(kSwingRight);
            swingSide = false;
        } else {
            setCameraTrigger(kCamMeleeSwingLeft, 1.6f);
            if (meleeActive) {
                setModelTrigger(kMelee);
                setBodyTrigger(kOffhandMelee);
            } else {
                setModelTrigger(kMeleeSwingLeft);
                setBodyTrigger(kSwingLeft);
                swingSide = true;
            }
        }
        co_await engine::waitSeconds(meleeActive ? offhandMeleeDelay : thirdPerson() ? tpMeleeSwingDelay : meleeSwingDelay);
    } else {
        if (useWeaponKick) {
            WeaponKick();
            setModelTrigger(kFire);
        }
        // A weapon that reloads spends from its magazine, any other straight from the reserve. One
        // round goes per shot, whatever projectileCount is.
        if (doReload)
            --bulletsLeft;
        else
            --ammo;
        if (burstFire) ++burstShotsFired;
        setBodyTrigger(kFire);
        if (tpUseShotgunAnims) setBodyTrigger(tpShotgunAnim.get(), kPump);
        setBodyTrigger(tpPistolAnim.get(), kFire);
    }

    // Read after the waits above, so a swing strikes where the camera looks when it lands. All
    // pellets share this pose.
    const Vector3 cameraPos = mainCamTransform->position();
    const Vector3 cameraForward = mainCamTransform->forward();
    for (int pellet = 0; pellet < projectileCount; ++pellet) {
        // Each pellet draws its own spread; the member is also read by swing, hitScan and
        // launchProjectile.
        direction = SprayDirection();
        const Vector3 chest = playerObj ? playerObj->transform().position() + playerObj->transform().up() * kChestHeight
                                        : cameraPos;
        const float toChest = Vector3::distance(cameraPos, chest);
        const float playerToCamera = playerObj ? Vector3::distance(playerObj->transform().position(), cameraPos) : 0;
        engine::RaycastHit aim;
        // Adding the forward vector roughly halves the spread: forward (0, 0, 1) plus (0.1, 0, 1)
        // gives (0.1, 0, 2), a slope of 0.05 instead of 0.1.
        const Vector3 aimDir = cameraForward + direction;
        // The ray starts as far ahead of the camera as the chest is, so in third person things
        // between camera and player are passed over.
        const Vector3 aimPoint = engine::Physics::raycast(cameraPos + cameraForward * toChest, aimDir, aim, range, bulletMask)
                                     ? aim.point
                                     : cameraPos + aimDir * kAimPointFallback;
        // From the chest to the aimed point, so a third-person shot is tested from the body and
        // not only from the camera.
        lookDirection = (aimPoint - chest).normalized();

        // Index 0 means the weapon has no pooled projectile. The offhand strike never launches
        // one.
        if (projectilePoolIndex != 0 && !meleeActive) {
            launchProjectile(cameraPos, cameraForward, mainCamTransform->rotation(), playerToCamera);
        } else if (!isGun() || meleeActive) {
            swing(cameraPos, cameraForward);
            // An offhand strike hits once, even on a gun that fires many pellets.
            if (meleeActive) break;
        } else if (!thirdPerson()) {
            const bool freeAim = MouseLookComponent && MouseLookComponent->dzAiming;
            // In free aim the weapon points away from the view's centre, so its own look direction
            // is added to the spread.
            const Vector3 rayDir = freeAim ? weaponLookDirection + direction : direction;
            engine::RaycastHit hit;
            const bool struck = engine::Physics::raycast(cameraPos, rayDir, hit, range, bulletMask);
            if (struck) hitScan(hit, weaponLookDirection + direction);
            // A miss still draws a tracer, to the end of the range.
            drawTracer(struck ? hit.point : cameraPos + rayDir.normalized() * range);
        } else {
            // Drawn before the tests, so the tracer shows even when the chest ray finds nothing
            // and the pellet ends there.
            drawTracer(aimPoint);
            engine::RaycastHit hit;
            if (!engine::Physics::raycast(chest, lookDirection, hit, range, bulletMask)) continue;
            // Something within 1.5 of the chest takes the hit directly, so a near obstacle stops
            // the shot. Farther out, the camera's ray decides, starting at nine tenths of the
            // distance to the player.
            if (hit.distance < kCloseThirdPersonHit) {
                hitScan(hit, lookDirection);
            } else if (engine::Physics::raycast(cameraPos + cameraForward * (playerToCamera * 0.9f), aimDir, hit, range,
                                                bulletMask)) {
                hitScan(hit, aimDir);
            }
        }
    }
}

// A hit-scan pellet's hit, and what it meets below a water surface it went into.
void WeaponBehavior::hitScan(const engine::RaycastHit& hit, Vector3 directionArg) {
    HitObject(hit, directionArg, false);
    engine::Object* struck = hit.object();
    if (!struck || !struck->compareTag("Water")) return;
    engine::RaycastHit below;
    // Starts at the surface and looks through liquidMask, so the same pellet can also strike
    // something under water.
    if (engine::Physics::raycast(hit.point, direction, below, range, liquidMask)) HitObject(below, directionArg, true);
}

// From the muzzle toward where the pellet went; under water a bubble trail instead.
void WeaponBehavior::drawTracer(Vector3 to) const {
    WeaponEffects* effects = FPSPlayerComponent ? FPSPlayerComponent->WeaponEffectsComponent.get() : nullptr;
    // tracerStart uses mainCamTransform without a check, so it has to be tested here.
    if (!effects || !mainCamTransform) return;
    const Vector3 from = tracerStart();
    effects->BulletTracers((to - from).normalized(), from, kTracerDist, kTracerDistSwim, true);
}

// The muzzle where the world camera shows it. In first person the narrower weapon camera draws the gun, so
// its muzzle lies nearer the view's axis than the same point seen by the world camera: it is moved out to
// the spot on screen where the muzzle shows.
Vector3 WeaponBehavior::tracerStart() const {
    if (thirdPerson()) return thirdPersonSmokePos ? thirdPersonSmokePos->transform().position() : transform().position();
    if (!muzzleFlash) return mainCamTransform->position();
    const Vector3 muzzle = muzzleFlash->transform().position();
    const engine::Camera* world = engine::Camera::main();
    const engine::Camera* gunView = IronsightsComponent ? IronsightsComponent->WeaponCamera.get() : nullptr;
    // A field of view of 0 would make the division below one by zero.
    if (!world || !gunView || gunView->fieldOfView() <= 0) return muzzle;
    // With 90 degrees for the world and 60 for the gun, the factor is 1 / 0.577, about 1.73, so a
    // local x of 0.1 becomes 0.173. Depth is kept, so only the place on screen changes.
    const float widen = std::tan(world->fieldOfView() * 0.5f * engine::mathf::deg2Rad) /
                        std::tan(gunView->fieldOfView() * 0.5f * engine::mathf::deg2Rad);
    const Vector3 local = mainCamTransform->inverseTransformPoint(muzzle);
    return mainCamTransform->transformPoint({local.x * widen, local.y * widen, local.z});
}

// Tries a thick sphere cast first and a thin ray only when that finds nothing, so at most one
// object is struck per call.
void WeaponBehavior::swing(Vector3 cameraPos, Vector3 cameraForward) {
    rangeAmt = meleeActive ? offhandMeleeRange : range;
    // A capsule radius of 0.5 gives a swing radius of 0.15.
    const float radius = capsule ? kSwingRadiusShare * capsule->radius() : 0.1f;
    const float heightMod = FPSWalkerComponent ? FPSWalkerComponent->playerHeightMod : 0;
    engine::RaycastHit hit;
    if (!thirdPerson()) {
        const Vector3 along = weaponLookDirection + direction;
        // Height lengthens the sphere's reach: a range of 2 with a heightMod of 0.4 gives 2.4. The
        // thin ray keeps the plain range.
        if (engine::Physics::sphereCast(cameraPos, radius, along, hit, rangeAmt * (1 + 0.5f * heightMod), bulletMask) ||
            engine::Physics::raycast(cameraPos, along, hit, rangeAmt, bulletMask))
            HitObject(hit, direction, false);
        return;
    }
    // Third-person casts start at the camera, so the zoom distance is added to the reach.
    const float zoomDistance = CameraControlComponent ? CameraControlComponent->zoomDistance : 0;
    if (engine::Physics::sphereCast(cameraPos, radius, cameraForward, hit,
                                    rangeAmt + zoomDistance + 0.5f * rangeAmt * heightMod, bulletMask) ||
        engine::Physics::raycast(cameraPos, cameraForward, hit, rangeAmt + zoomDistance, bulletMask))
        HitObject(hit, cameraForward, false);
}

// Takes a projectile from the pool, sets it up for the present hold strength and throws it. With
// no pool or no pooled object it returns early and fireHoldTimer keeps its value.
void WeaponBehavior::launchProjectile(Vector3 cameraPos, Vector3 cameraForward, engine::Quaternion cameraRotation,
                                      float playerToCamera) {
    VeloObjectPool* pool = VeloObjectPool::instance.get().get();
    if (!pool) return;
    const bool freeAim = MouseLookComponent && MouseLookComponent->dzAiming;
    const float ahead = thirdPerson() ? playerToCamera * 0.9f : freeAim ? 0.5f : projSpawnForward;
    engine::Object* spawned = pool->SpawnPooledObj(projectilePoolIndex, cameraPos + cameraForward * ahead, cameraRotation);
    projectile = spawned;
    if (!spawned) return;
    // Keeps the projectile from colliding with the player's own capsule, near which it appears.
    if (engine::Collider* c = spawned->getComponent<engine::Collider>(); c && capsule)
        engine::Physics::ignoreCollision(*c, *capsule);
    if (ArrowObject* arrow = spawned->getComponent<ArrowObject>()) {
        arrow->InitializeProjectile();
        // Scaled by the hold: a damageAdd of 40 at a fireHoldMult of 0.5 adds 20.
        arrow->damageAddAmt = arrow->damageAdd * fireHoldMult;
        arrow->velFactor = fireHoldMult;
        arrow->objectPoolIndex = projectilePoolIndex;
        const engine::Camera* camera = engine::Camera::main();
        const bool closeNearPlane = camera && camera->nearClipPlane() < 0.1f;
        // The arrow's delay is 0.2 in third person or with a near plane under 0.1, and 0 in free
        // aim.
        arrow->visibleDelay = (closeNearPlane || thirdPerson()) && !freeAim ? 0.2f : 0;
    }
    projBody = spawned->getComponent<engine::Rigidbody>();
    if (projBody) {
        // Clears motion left from the pooled object's last use, so the impulse alone sets the
        // speed.
        projBody->setVelocity({});
        projBody->setAngularVelocity({});
        // With pullProjectileForce, a force of 30 at half hold plus a minimum of 5 gives 20.
        projectileForceAmt = pullProjectileForce ? projectileForce * fireHoldMult + minimumProjForce : projectileForce;
        projBody->addForce((thirdPerson() ? cameraForward : direction) * projectileForceAmt, engine::ForceMode::Impulse);
        if (projRotUp > 0 || projRotSide > 0) {
            projBody->setMaxAngularVelocity(10);
            projBody->addRelativeTorque(Vector3::up() * engine::Random::range(projRotSide, 1.5f * projRotSide));
            projBody->addRelativeTorque(Vector3::right() * engine::Random::range(projRotUp, 1.5f * projRotUp));
        }
    }
    // Holding shortens the fuse: a fuseTime of 4 at 0.75 leaves 1.2 seconds, and a full hold
    // leaves 0.2.
    if (GrenadeObject* grenade = spawned->getComponent<GrenadeObject>()) grenade->Activate(fuseTime * (1 - fireHoldMult) + 0.2f);
    fireHoldTimer = 0;
}

// Gives a forward vector with random sideways parts. It is not normalised: x and y are slopes
// against a forward part of 1.
Vector3 WeaponBehavior::SprayDirection() {
    const bool crouched = FPSWalkerComponent && FPSWalkerComponent->crouched;
    const float stance = crouched ? 0.75f : 1;
    const bool precise = fireModeSelectable && semiAuto;
    // A shotSpread of 0.06, zoomed, in selected semi-automatic fire and crouched, becomes 0.06 / 5
    // * 0.75 = 0.009.
    const float base = zoomedGun() ? shotSpread / (precise ? 5.0f : 3.0f) : shotSpread * (precise ? 0.5f : 1.0f);
    shotSpreadAmt = stance * base;
    float growth = 1;
    // Constant up to shotsBeforeRecoil, then growing with each shot: with 3 such shots and
    // aimDirRecoilIncrease 2, the seventh gives 5 to the power 0.6, about 2.6.
    if (useRecoilIncrease)
        growth = bulletsJustFired <= shotsBeforeRecoil
                     ? 1.2f
                     : std::pow(static_cast<float>(bulletsJustFired + 1 - shotsBeforeRecoil), 1.2f / aimDirRecoilIncrease);
    // Turns a value from 0 to 1 into one from 1 to -1, so the spread falls on both sides.
    const float x = growth * shotSpreadAmt * (1 - 2 * engine::Random::value());
    const float y = growth * shotSpreadAmt * (1 - 2 * engine::Random::value());
    // In first person the weapon's own transform is the frame, so the shot follows where the
    // weapon points.
    const engine::Transform& frame = thirdPerson() && mainCamTransform ? *mainCamTransform : transform();
    return frame.transformDirection({x, y, 1});
}

// Pushes, damages, then draws. A second cast, below water, pushes and damages but draws no
// effects.
void WeaponBehavior::HitObject(const engine::RaycastHit& hit, Vector3 directionArg, bool isSecondCast) {
    if (!hit.collider) return;
    engine::Collider& collider = *hit.collider;
    if (engine::Rigidbody* body = collider.attachedRigidbody(); body && body->useGravity())
        body->addForceAtPosition(directionArg * (static_cast<float>(force) / (Time::fixedDeltaTime() * 100)), hit.point);
    damageAmt = meleeActive ? offhandMeleeDamage : static_cast<float>(damage);

    engine::Object& struck = collider.object();
    const Vector3 attackerPos = mainCamTransform ? mainCamTransform->position() : transform().position();
    // The layer decides who takes the damage: characters also get the direction and the attacker's
    // position, props only the amount and the player.
    if (struck.layer() == layer::Characters)
        hitSoldierByPlayer(struck, damageAmt, directionArg, attackerPos, transform(), FPSPlayerComponent.get());
    else
        hitPropByPlayer(struck, damageAmt, FPSPlayerComponent.get());
    if (isSecondCast) return;

    WeaponEffects* effects = FPSPlayerComponent ? FPSPlayerComponent->WeaponEffectsComponent.get() : nullptr;
    const bool melee = !isGun() || meleeActive;
    if (struck.compareTag("Flesh")) {
        // At most three bursts a shot, however many pellets strike bodies; drawn short of the hit, outside the body.
        if (++hitCount > 3 || !effects || !mainCamTransform) return;
        effects->ImpactEffects(collider, hit.point - mainCamTransform->forward() * 0.2f, false, melee, hit.normal);
        return;
    }
    if (!effects) return;
    effects->ImpactEffects(collider, hit.point, false, melee, hit.normal);
    // Triggers get the impact effect but no mark.
    if (!collider.isTrigger()) effects->BulletMarks(hit, melee);
}

// Jolts the camera at once, sets the roll kick and feeds the lasting climb to the mouse look.
// First person only.
void WeaponBehavior::WeaponKick() {
    if (thirdPerson() || !mainCamTransform) return;
    const FPSRigidBodyWalker* walker = FPSWalkerComponent.get();
    const bool zoomedOrProne = (FPSPlayerComponent && FPSPlayerComponent->zoomed) || (walker && walker->prone);
    if (isGun()) {
        // Zoomed or prone uses the plain values. Otherwise up and side grow by 1.75, or 2.75 when
        // moving crouched, and roll is halved.
        if (zoomedOrProne) {
            kickUpAmt = kickUp;
            kickSideAmt = kickSide;
            kickRollAmt = kickRoll;
        } else {
            const bool crouchMoving = walker && walker->crouched && (horizontal_ != 0 || vertical_ != 0);
            const float k = crouchMoving ? 2.75f : 1.75f;
            kickRollAmt = kickRoll * 0.5f;
            kickUpAmt = kickUp * k;
            kickSideAmt = kickSide * k;
        }
    }
    const float side = engine::Random::range(-2 * kickSideAmt, 2 * kickSideAmt);
    // Always upward for a positive kick: a kickUp of 2 from the hip gives 3.5, so between 5.25 and
    // 7 degrees.
    const float up = engine::Random::range(1.5f * kickUpAmt, 2 * kickUpAmt);
    const bool freeAim = MouseLookComponent && MouseLookComponent->dzAiming;
    if (!freeAim) {
        // Picks a side, with at least half the full roll. After the factor 1.5 and the clamp, a
        // kickRollAmt of 4 gives 3 to 4 either way. The clamp needs kickRollAmt not to be
        // negative.
        const float roll = engine::Random::value() > 0.5f ? engine::Random::range(0.5f * kickRollAmt, kickRollAmt)
                                                          : engine::Random::range(-kickRollAmt, -0.5f * kickRollAmt);
        randZkick = std::clamp(1.5f * roll, -kickRollAmt, kickRollAmt);
    }
    kickRotation = engine::Quaternion::euler(mainCamTransform->localEulerAngles() - Vector3{up, side, 0});
    // Only a tenth of the kick is applied, so an up of 6 lifts the view by about 0.6 degrees.
    mainCamTransform->setLocalRotation(engine::Quaternion::slerp(mainCamTransform->localRotation(), kickRotation, 0.1f));

    SmoothMouseLook* look = MouseLookComponent.get();
    if (!useViewClimb || freeAim || !look) return;
    if (!useRecoilIncrease) {
        if (viewClimbUp > 0) look->recoilY += up * 0.125f * viewClimbUp;
        // The side part is random in sign, while viewClimbRight is added as it is and so pulls
        // steadily one way.
        if (viewClimbSide > 0 || viewClimbRight > 0) look->recoilX += side * 0.25f * viewClimbSide + viewClimbRight;
        return;
    }
    // Prone holds the climb at a fixed 0.5 however long the burst; otherwise it grows as in
    // SprayDirection, but by viewKickIncrease.
    const float climb = walker && walker->prone ? 0.5f
                        : bulletsJustFired <= shotsBeforeRecoil
                            ? 1.2f
                            : std::pow(static_cast<float>(bulletsJustFired + 1 - shotsBeforeRecoil), 1.2f / viewKickIncrease);
    // With up 6, viewClimbUp 1 and climb 1.2, recoilY gains 0.15.
    if (viewClimbUp > 0) look->recoilY += up * 0.125f * viewClimbUp * climb / 6;
    if (viewClimbSide > 0 || viewClimbRight > 0) look->recoilX += climb * 0.5f * (side * 0.25f * viewClimbSide + viewClimbRight);
}
