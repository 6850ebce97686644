#include "weapons/explosive_object.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "npc/character_damage.h"
#include "npc/location_damage.h"
#include "player/fps_player.h"
#include "state/layers.h"
#include "weapons/stuck_objects.h"
#include "weapons/velo_object_pool.h"
#include "weapons/weapon_effects.h"
#include "world/prop_damage.h"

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
    initialHitPoints = hitPoints;
    aSource = object().getComponent<engine::AudioSource>();
}

void ExplosiveObject::ApplyDamage(float damage) {
    hitPoints -= damage;
    if (hitPoints > 0 || detonated) return;
    detonated = true;
    startRoutine("Detonate", Detonate());
}

engine::Routine ExplosiveObject::Detonate() {
    co_await engine::waitSeconds(damageDelay);
    const Vector3 at = transform().position();
    if (WeaponEffectsComponent) WeaponEffectsComponent->ExplosionEffect(at);
    if (auto* mesh = object().getComponentInChildren<engine::MeshRenderer>()) mesh->setEnabled(false);
    if (aSource) {
        const float scale = engine::Time::timeScale();
        aSource->setPitch(engine::Random::range(0.75f * scale, scale));
        aSource->play();
    }
    audioPlayed = true;
    blast();
    startRoutine("DetectDestroyed", DetectDestroyed());
}

void ExplosiveObject::blast() {
    const Vector3 at = transform().position();
    const std::vector<engine::Collider*> targets =
        engine::Physics::overlapSphere(at, radius, blastMask, engine::QueryTriggers::Ignore);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        engine::Object& target = targets[i]->object();
        const bool last = i + 1 == targets.size();
        if (&target != &object()) {
            const Vector3 toward = target.transform().position() - at;
            engine::RaycastHit sight;
            const bool seen = engine::Physics::raycast(at, toward, sight, 2 * radius, ~layer::bit(layer::IgnoreRaycast),
                                                       engine::QueryTriggers::Ignore);
            hitCollider = target.getComponent<engine::Collider>();
            explosionDamageAmt = explosionDamage * std::clamp(1 - toward.magnitude() / radius, 0.0f, 1.0f);
            if (seen && explosionDamageAmt >= 1 && sight.collider == hitCollider.get()) {
                damageTarget(target);
                hitRigidbody = target.getComponent<engine::Rigidbody>();
                if (hitRigidbody)
                    hitRigidbody->addExplosionForce(blastForce * hitRigidbody->mass(), at, radius, kUpwardsModifier,
                                                    engine::ForceMode::Impulse);
            }
        }
        if (last && objectPoolIndex == 0)
            if (auto* own = object().getComponent<engine::MeshCollider>()) own->setEnabled(false);
    }
}

void ExplosiveObject::damageTarget(engine::Object& target) {
    switch (target.layer()) {
        case layer::Characters:
            if (auto* hp = target.getComponent<CharacterDamage>())
                hp->ApplyDamage(explosionDamageAmt, {}, transform().position(), &transform(), false, true, nullptr, 0);
            if (auto* part = target.getComponent<LocationDamage>())
                part->ApplyDamage(explosionDamageAmt, {}, transform().position(), &transform(), false, true);
            break;
        case layer::Player:
            if (auto* player = target.getComponent<FPSPlayer>()) player->ApplyDamage(explosionDamageAmt, nullptr, false);
            break;
        case layer::World:
            if (breakProp(target, explosionDamageAmt) || knockFruit(target, explosionDamageAmt)) break;
            if (auto* other = target.getComponent<ExplosiveObject>()) other->ApplyDamage(explosionDamageAmt);
            break;
        default:
            break;
    }
}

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
    releaseStuckObjects(object());
    object().world().destroy(object());
}

void ExplosiveObject::ResetExplosiveObject() {
    hitPoints = initialHitPoints;
    detonated = audioPlayed = false;
    if (auto* mesh = object().getComponentInChildren<engine::MeshRenderer>(true)) mesh->setEnabled(true);
}
