#pragma once
// What a hit leaves in the world, for every shooter of the level: the burst and sound
// chosen by the surface tag of what was hit, the bullet marks that stick to it for a
// while, tracers and bubble trails, and the explosion burst. It sits on the player's
// weapon holder; the player's guns, the soldiers' guns, arrows and explosives call it.
// Bursts reuse one object per surface and one particle buffer, marks come from the
// level's pool: a hit allocates nothing.
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics_types.h"
#include "engine/render/particle.h"

namespace engine {
class Collider;
class Object;
class ParticleSystem;
}  // namespace engine

class FPSRigidBodyWalker;
class PlayerWeapons;
class WeaponBehavior;

class WeaponEffects : public engine::Component {
public:
    using Clips = std::vector<engine::AssetRef<engine::AudioClip>>;

    static void describe(engine::TypeBuilder<WeaponEffects>& t);
    void onStart() override;

    // The surface's burst at the hit point, its particles flying out along the normal
    // where the surface calls for it, and its sound; always true.
    bool ImpactEffects(const engine::Collider& hitcol, engine::Vector3 hitPoint, bool NpcAttack, bool meleeAttack,
                       engine::Vector3 rayNormal);
    // A mark from the pool on what was hit, turned to its normal, parented to it and kept
    // in proportion on a stretched object. Bodies, water, pickups, usable objects and
    // surfaces that refuse marks get none.
    void BulletMarks(const engine::RaycastHit& hit, bool meleeAttack);
    // One tracer from `position` along `direction`, or a bubble trail while the player's head is under water.
    void BulletTracers(engine::Vector3 direction, engine::Vector3 position, float tracerDist, float tracerDistSwim,
                       bool isPlayer);
    void ExplosionEffect(engine::Vector3 position);

    // --- links, found at start
    engine::Ref<PlayerWeapons> PlayerWeaponsComponent;
    engine::Ref<WeaponBehavior> WeaponBehaviorComponent;  // the weapon in hand, refreshed by every impact
    engine::Ref<FPSRigidBodyWalker> FPSWalkerComponent;
    engine::Ref<engine::Object> weaponObj;

    // --- one shared burst object per surface: a parent whose children carry particle systems
    engine::Ref<engine::Object> dirtImpact, metalImpact, woodImpact, waterImpact, glassImpact, fleshImpact, stoneImpact;
    engine::Ref<engine::Object> explosion;
    engine::Ref<engine::Object> explosionObj;
    engine::Ref<engine::Object> impactObj;

    engine::Ref<engine::ParticleSystem> npcTracerParticles, playerTracerParticles, bubbleParticles;

    // --- pool entries of the mark templates; one is drawn per mark
    std::vector<int> dirtMarksID, metalMarksID, woodMarksID, glassMarksID, stoneMarksID;
    std::vector<int> dirtMarksMeleeID, metalMarksMeleeID, woodMarksMeleeID;
    int markObjID = 0;

    Clips defaultImpactSounds, metalImpactSounds, woodImpactSounds, waterImpactSounds, glassImpactSounds,
        fleshImpactSounds, stoneImpactSounds;
    Clips defaultImpactSoundsMelee, metalImpactSoundsMelee, woodImpactSoundsMelee, fleshImpactSoundsMelee,
        stoneImpactSoundsMelee;
    engine::AssetRef<engine::AudioClip> hitSound;
    float hitVolumeAmt = 1;

    // --- the burst being emitted
    engine::Ref<engine::ParticleSystem> partSys;
    engine::Ref<engine::ParticleSystem> tracerParticles;
    std::vector<engine::Particle> activeParticles;
    int numParticlesAlive = 0;
    bool rotateParticle = false;
    float randvel = 0;

private:
    // What the impact table gives a surface tag.
    struct Surface {
        std::string_view tag;
        engine::Ref<engine::Object> WeaponEffects::*impact;
        bool rotate;  // particles re-aimed along the normal
        Clips WeaponEffects::*gunSounds;
        Clips WeaponEffects::*meleeSounds;
        std::vector<int> WeaponEffects::*gunMarks;
        std::vector<int> WeaponEffects::*meleeMarks;
    };
    static const Surface& surfaceOf(const engine::Object& hit);
    // Emits the system's rate, rounded, at once.
    static int emitBurst(engine::ParticleSystem& system);
    // A world direction in the particles' own space: the emitter's for local systems.
    static engine::Vector3 inSimulationSpace(const engine::ParticleSystem& system, engine::Vector3 direction);
    void EmitRotatedParticle(engine::ParticleSystem& partSysToRotate, engine::Vector3 direction);
    float impactVolume(bool NpcAttack) const;
};
