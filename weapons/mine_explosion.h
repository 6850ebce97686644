#pragma once
// A land mine: it settles onto the ground, goes off when a body enters its trigger sphere
// (a warning beep, then the blast) or when it is shot (the blast a moment after the flash),
// and deals its full damage to everything in its line of sight within 1.5 times that sphere.
// A mine is two objects: the mine, and a child holding the trigger sphere and a second
// component with `isRadiusCollider` set.
#include "engine/audio/audio_clip.h"
#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/physics/physics_types.h"

namespace engine {
class AudioSource;
}  // namespace engine

class WeaponEffects;

class MineExplosion : public engine::Component {
public:
    static void describe(engine::TypeBuilder<MineExplosion>& t);
    void onStart() override;
    void onTriggerEnter(engine::Collider& other) override;

    // Any hit sets it off, whatever the damage.
    void ApplyDamage(float damage);
    engine::Routine Detonate();
    engine::Routine DetectDestroyed();

    float explosionDamage = 200;
    float damageDelay = 0.2f;
    float blastForce = 15;
    engine::AssetRef<engine::AudioClip> explosionFX;
    engine::AssetRef<engine::AudioClip> beepFx;
    float radius = 0;
    bool isRadiusCollider = false;
    int blastMask = ~0;
    int initPosMask = 1;
    float randomSpawnChance = 1;
    bool triggered = false;
    bool detonated = false;
    bool audioPlayed = false;
    engine::RaycastHit hit;
    engine::RaycastHit hitInit;
    engine::Ref<WeaponEffects> WeaponEffectsComponent;
    engine::Transform* myTransform = nullptr;

private:
    void settleOnGround();
    void explode();
    void blast();
    void damageTarget(engine::Object& target);

    engine::Ref<engine::AudioSource> aSource;
    engine::Ref<MineExplosion> mine;  // on the trigger child: the mine it sets off
};
