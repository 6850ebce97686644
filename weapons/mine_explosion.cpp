/*
 * Arms, triggers and blows up a mine built from two components of the same class, which take
 * different branches on isRadiusCollider. The trigger child watches for bodies and starts the
 * parent's Detonate; a hit through ApplyDamage starts it on the mine itself. Both ways set
 * detonated first, so a second touch or hit does nothing, and triggered decides whether the flash
 * comes after the wait or before it. The mine's box collider must stay enabled until the blast has
 * gone through its targets, since line of sight is tested against it.
 */
#include "weapons/mine_explosion.h"

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "player/fps_player.h"
#include "state/layers.h"
#include "weapons/blast.h"
#include "weapons/stuck_objects.h"
#include "weapons/weapon_effects.h"
#include "weapons/varied_pitch.h"

ENGINE_REGISTER_COMPONENT(MineExplosion);

using engine::Vector3;

namespace {
constexpr float kUpwardsModifier = 3;
constexpr float kGroundProbe = 2;
constexpr float kBlastReach = 1.5f;
constexpr float kSoundCheckInterval = 0.5f;
}  // namespace

void MineExplosion::describe(engine::TypeBuilder<MineExplosion>& t) {
    using M = MineExplosion;
    t.field("explosionDamage", &M::explosionDamage)
        .field("damageDelay", &M::damageDelay)
        .field("blastForce", &M::blastForce)
        .field("explosionFX", &M::explosionFX)
        .field("beepFx", &M::beepFx)
        .field("isRadiusCollider", &M::isRadiusCollider)
        .field("blastMask", &M::blastMask)
        .field("initPosMask", &M::initPosMask)
        .field("randomSpawnChance", &M::randomSpawnChance);
}

void MineExplosion::onStart() {
    if (FPSPlayer* player = FPSPlayer::Instance_.get().get()) WeaponEffectsComponent = player->WeaponEffectsComponent;
    myTransform = &transform();
    // The trigger child needs just the link to its parent. It returns before the radius, the
    // ground snap and the spawn draw, which belong to the mine.
    if (isRadiusCollider) {
        if (engine::Transform* parent = transform().parent()) mine = parent->object().getComponent<MineExplosion>();
        return;
    }
    aSource = object().getComponent<engine::AudioSource>();
    if (auto* sphere = object().getComponentInChildren<engine::SphereCollider>(true)) radius = sphere->radius();
    settleOnGround();
    // The trigger lives and dies with its mine: one draw, never a mine without its trigger.
    if (engine::Random::value() > randomSpawnChance) object().world().destroy(object());
}

// Casts 2 units along the mine's own down axis, so a mine placed at a tilt searches at that tilt;
// on a miss it stays as placed. Triggers are ignored so that a trigger volume is not taken for
// ground. On a hit the rotation is rebuilt from the surface normal alone, which drops the placed
// heading.
void MineExplosion::settleOnGround() {
    if (!engine::Physics::raycast(transform().position(), -transform().up(), hitInit, kGroundProbe, initPosMask,
                                  engine::QueryTriggers::Ignore))
        return;
    transform().setPositionAndRotation(hitInit.point, engine::Quaternion::fromToRotation(Vector3::up(), hitInit.normal));
}

void MineExplosion::onTriggerEnter(engine::Collider& other) {
    if (!isRadiusCollider || detonated || other.isTrigger()) return;
    const int l = other.object().layer();
    // Players and characters count by layer; other colliders need a rigidbody, so plain scenery
    // touching the sphere does not set the mine off.
    if (l != layer::Player && l != layer::Characters && !other.attachedRigidbody()) return;
    MineExplosion* armed = mine.get();
    if (!armed || armed->detonated) return;
    detonated = true;
    armed->triggered = armed->detonated = true;
    if (auto* sphere = object().getComponent<engine::SphereCollider>()) sphere->setEnabled(false);
    // Runs on the mine, which holds the sound source and radius that onStart does not fill in on
    // this child.
    armed->startRoutine("Detonate", armed->Detonate());
}

void MineExplosion::ApplyDamage(float) {
    if (isRadiusCollider || detonated) return;
    detonated = true;
    if (auto* sphere = object().getComponentInChildren<engine::SphereCollider>()) sphere->setEnabled(false);
    startRoutine("Detonate", Detonate());
    // With the default delay of 0.2 s the blast is over before this routine's first check at 0.5
    // s. A longer damageDelay must still end before the object is destroyed.
    startRoutine("DetectDestroyed", DetectDestroyed());
}

engine::Routine MineExplosion::Detonate() {
    if (triggered) {
        if (aSource && beepFx) aSource->playOneShot(beepFx);
        co_await engine::waitSeconds(damageDelay);
        explode();
    } else {
        explode();
        co_await engine::waitSeconds(damageDelay);
    }
    blast();
}

void MineExplosion::explode() {
    if (WeaponEffectsComponent) WeaponEffectsComponent->ExplosionEffect(transform().position());
    for (auto* mesh : object().getComponentsInChildren<engine::MeshRenderer>()) mesh->setEnabled(false);
    if (aSource && explosionFX) {
        aSource->setClip(explosionFX);
        setVariedPitch(*aSource, 0.75f);
        aSource->play();
    }
    // Set even without a clip or source, because DetectDestroyed cannot finish until it is true.
    audioPlayed = true;
}

void MineExplosion::blast() {
    const Vector3 at = transform().position();
    const engine::Collider* own = object().getComponent<engine::BoxCollider>();
    const auto reaches = [&](engine::Collider& c) {
        // The line runs from the target to the mine and must strike the mine's own box first; a
        // wall in between is hit instead and yields 0. blastMask therefore has to include the
        // mine's layer.
        const bool seen = engine::Physics::linecast(c.transform().position(), at, hit, blastMask,
                                                    engine::QueryTriggers::Ignore);
        return seen && hit.collider == own ? explosionDamage : 0.0f;
    };
    for (const BlastTarget& t : blastTargets(object(), at, kBlastReach * radius, blastMask, reaches)) {
        engine::Object& target = t.collider->object();
        if (t.damage > 0) damageTarget(target);
        // The push does not depend on the damage test above. Scaling by mass evens out light and
        // heavy bodies: with blastForce 15, a mass of 2 gets 30.
        if (auto* body = target.getComponent<engine::Rigidbody>())
            body->addExplosionForce(blastForce * body->mass(), at, radius, kUpwardsModifier, engine::ForceMode::Impulse);
    }
    if (auto* box = object().getComponent<engine::BoxCollider>()) box->setEnabled(false);
}

void MineExplosion::damageTarget(engine::Object& target) {
    if (target.layer() != layer::World) {
        blastCharacter(target, explosionDamage, transform().position(), nullptr);
        return;
    }
    setOffExplosive(target, explosionDamage);
}

engine::Routine MineExplosion::DetectDestroyed() {
    for (;;) {
        co_await engine::waitSeconds(kSoundCheckInterval);
        if (audioPlayed && !(aSource && aSource->isPlaying())) break;
    }
    releaseStuckObjects(object());
    object().world().destroy(object());
}
