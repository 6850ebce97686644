/*
 * Fires a soldier's gun in bursts. A call to Fire() looses the first shot and opens the burst;
 * onUpdate then keeps calling Fire() until the shot count is reached or the target is lost, and
 * the shooting flag with shootStartTime spaces the shots by fireRate. FireOneShot picks the aim
 * point, casts the ray and rolls the damage that applyShotDamage hands out. A shot marks its flash
 * in mFlashState; onLateUpdate shows it and later hides it. onEnable must have run first, since a
 * shot without myTransform is dropped.
 */
#include "npc/npc_attack.h"

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/particle_system.h"
#include "npc/ai.h"
#include "npc/character_damage.h"
#include "npc/location_damage.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"
#include "state/layers.h"
#include "weapons/blast.h"
#include "weapons/weapon_effects.h"
#include "world/prop_damage.h"

ENGINE_REGISTER_COMPONENT(NPCAttack);

using engine::Time;
using engine::Vector3;

namespace {
// Within this distance of its aim point a soldier does not miss on purpose.
constexpr float kPointBlank = 2.5f;
// The tracer starts this far along the shot from the muzzle (behind it), under water 0.
constexpr float kTracerDist = -3;
constexpr float kTracerDistSwim = 0;
// Share of the fire interval the muzzle flash stays up after a shot.
constexpr float kFlashShare = 0.33f;
// Every shot sounds at this share of full loudness, whatever the source's volume.
constexpr float kShotLoudness = 0.8f;
constexpr float kForceDivisor = 100;
}  // namespace

void NPCAttack::describe(engine::TypeBuilder<NPCAttack>& t) {
    using N = NPCAttack;
    t.field("inaccuracy", &N::inaccuracy)
        .field("fireRate", &N::fireRate)
        .field("burstShots", &N::burstShots)
        .field("randomShots", &N::randomShots)
        .field("force", &N::force)
        .field("damage", &N::damage)
        .field("isMeleeAttack", &N::isMeleeAttack)
        .field("reloading", &N::reloading)
        .field("muzzleFlash", &N::muzzleFlash)
        .field("muzzleLight", &N::muzzleLight)
        .field("muzzleParticle", &N::muzzleParticle)
        .field("firesnd", &N::firesnd)
        .field("fireFxRandPitch", &N::fireFxRandPitch)
        .field("aSource", &N::aSource)
        .operation("Fire", &N::Fire);
}

void NPCAttack::onEnable() {
    engine::Object& self = object();
    myTransform = &transform();
    // At the default fireRate of 0.097 this is -0.194, so even at time 0 both the fire interval
    // and the flash's share of it have already run out.
    shootStartTime = -2 * fireRate;  // the first shot is never held back
    muzzleFlashTransform = muzzleFlash ? &muzzleFlash->transform() : nullptr;
    if (muzzleFlash && !muzzleLight) muzzleLight = muzzleFlash->object().getComponentInChildren<engine::Light>(true);
    if (muzzleFlash && !aSource) aSource = muzzleFlash->object().getComponentInParent<engine::AudioSource>(true);
    // AIComponent has to be found before playerObj, which is taken from it when possible.
    if (!AIComponent) AIComponent = self.getComponent<AI>();
    if (!playerObj) playerObj = AIComponent && AIComponent->playerObj ? AIComponent->playerObj.get()
                                                                      : self.world().findWithTag("Player");
    if (playerObj && !FPSWalker) FPSWalker = playerObj->getComponent<FPSRigidBodyWalker>();
    effects();
    // FireOneShot sets mFlashState before it enables this component, so a flash waiting to be
    // shown is not hidden here.
    if (!mFlashState) showFlash(false);
}

void NPCAttack::onDisable() {
    mFlashState = false;
    showFlash(false);
}

WeaponEffects* NPCAttack::effects() {
    if (!WeaponEffectsComponent) {
        FPSPlayer* player = playerObj ? playerObj->getComponent<FPSPlayer>() : nullptr;
        if (!player) player = FPSPlayer::Instance_.get().get();
        if (player) {
            WeaponEffectsComponent = player->WeaponEffectsComponent;
            if (!WeaponEffectsComponent && player->weaponObj)
                WeaponEffectsComponent = player->weaponObj->getComponent<WeaponEffects>();
        }
    }
    return WeaponEffectsComponent.get();
}

void NPCAttack::showFlash(bool shown) {
    if (muzzleFlash) muzzleFlash->setEnabled(shown);
    if (muzzleLight) muzzleLight->setEnabled(shown);
}

bool NPCAttack::targetStillValid() const {
    const AI* ai = AIComponent.get();
    return ai && ai->target && (ai->targetIsPlayer() || ai->targetSoldierAlive());
}

void NPCAttack::onUpdate() {
    const float now = Time::time();
    // Clearing the flag before the burst check lets Fire() below shoot in this same update: after
    // a shot at 10.000 with fireRate 0.097, the first update later than 10.097 fires.
    if (shootStartTime + fireRate < now) shooting = false;
    if (!doneShooting && shotsFired < burstShots + randShotsAmt && targetStillValid()) {
        Fire();
        // The extra shots are rolled once per burst; the flag keeps the limit from changing from
        // frame to frame until the burst ends.
        if (!randBurstState) {
            randShotsAmt = engine::Random::range(0, randomShots);
            randBurstState = true;
        }
        return;
    }
    shotsFired = 0;
    doneShooting = true;
    randBurstState = false;
}

// Reloading and the fire interval both turn a call away without counting a shot. An outside call
// that finds the interval over merely clears the flag, and the following call shoots.
void NPCAttack::Fire() {
    if (reloading) {
        shooting = false;
        return;
    }
    const float now = Time::time();
    if (shooting) {
        if (shootStartTime + fireRate < now) shooting = false;
        return;
    }
    FireOneShot();
    // Set after FireOneShot, because enabling the component in there can run onEnable, which
    // resets shootStartTime.
    shootStartTime = now;
    shooting = true;
    doneShooting = false;
}

const engine::RaycastHit* NPCAttack::ShotHit(const std::vector<engine::RaycastHit>& hits,
                                              const engine::Transform& shooter) {
    const engine::RaycastHit* nearest = nullptr;
    for (const engine::RaycastHit& hit : hits)
        if (hit.collider && !hit.collider->transform().isChildOf(shooter) && (!nearest || hit.distance < nearest->distance))
            nearest = &hit;
    return nearest;
}

void NPCAttack::FireOneShot() {
    AI* ai = AIComponent.get();
    if (!ai || !myTransform) return;
    WeaponEffects* fx = effects();

    // Aim: a close target is shot where it is seen; a far one with spread, a standing player at eye height.
    const Vector3 seen = ai->lastVisibleTargetPosition;
    const float dist = Vector3::distance(myTransform->position(), seen);
    const auto spread = [this] {
        return Vector3{engine::Random::range(-inaccuracy, inaccuracy), engine::Random::range(-inaccuracy, inaccuracy),
                       engine::Random::range(-inaccuracy, inaccuracy)};
    };
    targetPos = seen;
    if (dist > kPointBlank) {
        // The offset is applied at the aim point, up to 0.5 per axis at the default inaccuracy
        // whatever the range. As an angle, 0.5 is about 5.7 degrees at 5 units but 0.6 at 50.
        targetPos = seen + spread();
        // NPCRegistry::FindClosestTarget stores a soldier's position already raised to its eyes,
        // so targetEyeHeight is added for a player alone. A crouched or prone one is aimed at
        // without it.
        const bool soldierTarget = bool(ai->TargetAIComponent);
        const bool lowPlayer = FPSWalker && (FPSWalker->crouched || FPSWalker->prone);
        if (!soldierTarget && !lowPlayer && playerObj)
            targetPos += playerObj->transform().up() * ai->targetEyeHeight;
    }
    rayOrigin = myTransform->position() + Vector3::up() * ai->eyeHeight;
    const Vector3 toAim = targetPos - rayOrigin;
    const float reach = toAim.magnitude();
    targetDir = toAim.normalized();

    if (muzzleFlashTransform && fx)
        fx->BulletTracers(targetDir, muzzleFlashTransform->position(), kTracerDist, kTracerDistSwim, false);

    // The ray stops at the aim point; triggers and the soldier's own body never take the shot.
    hitObject = false;
    if (reach > 0) {
        engine::Physics::raycastAll(rayOrigin, targetDir, shotHits_, reach, ai->searchMask,
                                    engine::QueryTriggers::Ignore);
        if (const engine::RaycastHit* first = ShotHit(shotHits_, *myTransform)) {
            // Copied out because first points into shotHits_, which the next shot refills.
            hits = *first;
            hitObject = true;
        }
    }

    if (engine::Object* particle = muzzleParticle.get()) {
        const Vector3 muzzle = muzzleFlashTransform ? muzzleFlashTransform->position() : rayOrigin;
        particle->transform().setPosition(muzzle);
        const FPSPlayer* player = playerObj ? playerObj->getComponent<FPSPlayer>() : nullptr;
        if (player && player->ParticelEyes) particle->transform().lookAt(player->ParticelEyes->transform().position());
        particle->forEachComponentInChildren<engine::ParticleSystem>([](engine::ParticleSystem& s) { s.play(); }, true);
    }

    if (hitObject) {
        engine::Object& hit = hits.collider->object();
        const int hitLayer = hit.layer();
        // Dividing by the fixed step keeps force times step constant: force 20 becomes 10 at a
        // step of 0.02 and 20 at 0.01, a product of 0.2 both times.
        if (hits.rigidbody)
            hits.rigidbody->addForceAtPosition(targetDir * force / (Time::fixedDeltaTime() * kForceDivisor),
                                               hits.point);
        if (hitLayer != layer::Player && hitLayer != layer::Lean && fx)
            fx->ImpactEffects(*hits.collider, hits.point, true, isMeleeAttack, hits.normal);
        // With damage 10 this gives 10 to 20. The roll has to precede applyShotDamage, which reads
        // damageAmt.
        damageAmt = engine::Random::range(damage, 2 * damage);
        applyShotDamage(hit, hitLayer);
    }

    if (engine::AudioSource* source = aSource.get()) {
        source->setPitch(engine::Random::range(fireFxRandPitch, 1.0f));
        // A source at volume 0.5 gets a scale of 1.6, and 0.5 times 1.6 is 0.8 again. A muted
        // source is skipped, which also avoids dividing by zero.
        if (source->volume() > 0) source->playOneShot(firesnd, kShotLoudness / source->volume());
    }

    // Misses count toward the burst too. Enabling the component keeps its updates running, which
    // the rest of the burst and the flash depend on.
    ++shotsFired;
    mFlashState = true;
    setEnabled(true);
}

void NPCAttack::applyShotDamage(engine::Object& hit, int hitLayer) {
    switch (hitLayer) {
        case layer::World:
            // Fruit is tried on any world hit; an explosive is tried only when breakProp returns
            // false.
            knockFruit(hit, damageAmt);
            if (!breakProp(hit, damageAmt)) setOffExplosive(hit, damageAmt);
            break;
        case layer::Player:
        case layer::Lean:
            if (auto* player = hit.getComponent<FPSPlayer>()) player->ApplyDamage(damageAmt, myTransform, isMeleeAttack);
            // LeanColliderDamage::ApplyDamage(damageAmt) goes here once LeanColliderDamage exists.
            break;
        case layer::Characters:
            if (auto* body = hit.getComponent<CharacterDamage>())
                body->ApplyDamage(damageAmt, Vector3::zero(), myTransform->position(), myTransform, false, false,
                                  nullptr, 0);
            if (auto* part = hit.getComponent<LocationDamage>())
                part->ApplyDamage(damageAmt, Vector3::zero(), myTransform->position(), myTransform, false, false);
            break;
        default:
            break;
    }
}

void NPCAttack::onLateUpdate() {
    if (!muzzleFlash) return;
    // At fireRate 0.097 the flash stays up for about 0.032 seconds. Showing it uses up
    // mFlashState, so a shot switches it on once and the branch below hides it when the time is
    // over.
    if (shootStartTime + fireRate * kFlashShare > Time::time()) {
        if (mFlashState) {
            showFlash(true);
            mFlashState = false;
        }
    } else if (!mFlashState) {
        showFlash(false);
    }
}
