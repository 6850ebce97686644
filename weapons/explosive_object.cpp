/*
 * Counts down hit points and, once they run out, runs one explosion as a chain of routines.
 * ApplyDamage starts Detonate, which waits damageDelay, shows and sounds the explosion and calls
 * blast; DetectDestroyed then keeps the hidden object alive until its sound has ended. After that
 * a pooled object is reset and recycled, while one with objectPoolIndex 0 is destroyed. The
 * detonated flag holds from the fatal hit until the reset, so further hits cannot start a second
 * explosion.
 */
#include "weapons/explosive_object.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "player/fps_player.h"
#include "state/layers.h"
#include "weapons/blast.h"
#include "weapons/stuck_objects.h"
#include "weapons/velo_object_pool.h"
#include "weapons/weapon_effects.h"
#include "world/prop_damage.h"
#include "weapons/varied_pitch.h"

ENGINE_REGISTER_COMPONENT(ExplosiveObject);

using engine::Vector3;

namespace {
constexpr float kUpwardsModifier = 3;
constexpr float kSoundCheckInterval = 0.2f;
}  // namespace

void ExplosiveObject::describe(engine::TypeBuilder<ExplosiveObject>& t) {
    using E = ExplosiveObject;
    t.field("hitPoints", &E::hitPoints)
        .field("explosionDamage", &E::explosionDamage)
        .field("damageDelay", &E::damageDelay)
        .field("blastForce", &E::blastForce)
        .field("radius", &E::radius)
        .field("blastMask", &E::blastMask)
        .field("objectPoolIndex", &E::objectPoolIndex)
        .operation("ApplyDamage", &E::ApplyDamage)
        .routine("Detonate", &E::Detonate);
}

void ExplosiveObject::onStart() {
    if (FPSPlayer* player = FPSPlayer::Instance_.get().get()) WeaponEffectsComponent = player->WeaponEffectsComponent;
    // ResetExplosiveObject goes back to this value when the object is used again.
    initialHitPoints = hitPoints;
    aSource = object().getComponent<engine::AudioSource>();
}

// Two hits of 60 on 100 points leave -20 and start the explosion; a third still lowers hitPoints
// but stops at the detonated test. Since the blast runs in a routine after a delay, explosives
// that set each other off go up one after another instead of nesting calls.
void ExplosiveObject::ApplyDamage(float damage) {
    hitPoints -= damage;
    if (hitPoints > 0 || detonated) return;
    detonated = true;
    startRoutine("Detonate", Detonate());
}

engine::Routine ExplosiveObject::Detonate() {
    co_await engine::waitSeconds(damageDelay);
    // Read after the wait, so an object that moved meanwhile explodes where it is now.
    const Vector3 at = transform().position();
    if (WeaponEffectsComponent) WeaponEffectsComponent->ExplosionEffect(at);
    if (auto* mesh = object().getComponentInChildren<engine::MeshRenderer>()) mesh->setEnabled(false);
    if (aSource) {
        setVariedPitch(*aSource, 0.75f);
        aSource->play();
    }
    audioPlayed = true;
    blast();
    startRoutine("DetectDestroyed", DetectDestroyed());
}

void ExplosiveObject::blast() {
    const Vector3 at = transform().position();
    const auto reaches = [&](engine::Collider& c) {
        const engine::Object& target = c.object();
        const Vector3 toward = target.transform().position() - at;
        engine::RaycastHit sight;
        if (!engine::Physics::raycast(at, toward, sight, 2 * radius, ~layer::bit(layer::IgnoreRaycast),
                                      engine::QueryTriggers::Ignore))
            return 0.0f;
        // Only what the blast sees first, as its object's first collider, is hit: a wall in between shields.
        if (sight.collider != target.getComponent<engine::Collider>()) return 0.0f;
        // The distance runs to the target object's origin, not its surface. With 200 damage and
        // radius 7, a target at 3.5 takes 100 and one at 7 or beyond takes 0, and blastTargets
        // drops anything below 1.
        return explosionDamage * std::clamp(1 - toward.magnitude() / radius, 0.0f, 1.0f);
    };
    for (const BlastTarget& t : blastTargets(object(), at, radius, blastMask, reaches)) {
        engine::Object& target = t.collider->object();
        hitCollider = t.collider;
        explosionDamageAmt = t.damage;
        // A zero marks another part of a soldier already hurt by this blast; it skips the damage
        // but still gets the push below.
        if (t.damage > 0) damageTarget(target);
        // Looked up after the damage, so the push acts on whatever body the target has once it has
        // been hurt.
        hitRigidbody = target.getComponent<engine::Rigidbody>();
        // The force is multiplied by mass so that heavy and light bodies change speed alike at the
        // same distance: an impulse of 15 * 40 on a mass of 40 is the same 15 as on a mass of 1.
        if (hitRigidbody)
            hitRigidbody->addExplosionForce(blastForce * hitRigidbody->mass(), at, radius, kUpwardsModifier,
                                            engine::ForceMode::Impulse);
    }
    // Pooled objects keep their colliders and body as they are, because ResetExplosiveObject turns
    // only the mesh back on.
    if (objectPoolIndex != 0) return;
    // What is left until the sound ends is no body: nothing stands on it, falls with it or carries it.
    for (engine::Collider* own : object().getComponents<engine::Collider>()) own->setEnabled(false);
    if (auto* body = object().getComponent<engine::Rigidbody>()) body->setIsKinematic(true);
}

// Outside the World layer only soldiers and the player can be hurt. Within it, the first handler
// to return true ends the search, so a prop that breaks is not also tried as an explosive.
void ExplosiveObject::damageTarget(engine::Object& target) {
    if (target.layer() != layer::World) {
        blastCharacter(target, explosionDamageAmt, transform().position(), &transform());
        return;
    }
    if (breakProp(target, explosionDamageAmt) || knockFruit(target, explosionDamageAmt)) return;
    setOffExplosive(target, explosionDamageAmt);
}

// Polls instead of waiting a fixed time, so a sound of any length or pitch can finish. Without an
// audio source it ends at the first check, after 0.2 seconds.
engine::Routine ExplosiveObject::DetectDestroyed() {
    for (;;) {
        co_await engine::waitSeconds(kSoundCheckInterval);
        if (audioPlayed && !(aSource && aSource->isPlaying())) break;
    }
    if (objectPoolIndex != 0) {
        ResetExplosiveObject();
        if (VeloObjectPool* pool = VeloObjectPool::instance.get().get()) pool->RecyclePooledObj(objectPoolIndex, &object());
        co_return;
    }
    // Arrows can be parented under this object and would be destroyed along with it.
    releaseStuckObjects(object());
    object().world().destroy(object());
}

void ExplosiveObject::ResetExplosiveObject() {
    hitPoints = initialHitPoints;
    detonated = audioPlayed = false;
    if (auto* mesh = object().getComponentInChildren<engine::MeshRenderer>(true)) mesh->setEnabled(true);
}
