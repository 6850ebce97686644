#pragma once
// Anything with hit points that blows up when they run out (barrels, grenades): damage
// falling off linearly to its radius for targets in its line of sight, a push, chain
// reactions through other explosives, then removal or a return to the pool.
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class AudioSource;
class Collider;
class Rigidbody;
}  // namespace engine

class WeaponEffects;

class ExplosiveObject : public engine::Component {
public:
    static void describe(engine::TypeBuilder<ExplosiveObject>& t);
    void onStart() override;

    void ApplyDamage(float damage);
    void ResetExplosiveObject();
    engine::Routine Detonate();
    engine::Routine DetectDestroyed();

    float hitPoints = 100;
    float initialHitPoints = 100;
    float explosionDamage = 200;
    float explosionDamageAmt = 0;
    float damageDelay = 0.2f;
    float blastForce = 15;
    float radius = 7;
    int blastMask = ~0;
    int objectPoolIndex = 0;
    bool detonated = false;
    bool audioPlayed = false;
    engine::Ref<engine::AudioSource> aSource;
    engine::Ref<engine::Collider> hitCollider;
    engine::Ref<engine::Rigidbody> hitRigidbody;
    engine::Ref<WeaponEffects> WeaponEffectsComponent;

private:
    void blast();
    void damageTarget(engine::Object& target);
};
