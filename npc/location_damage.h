#pragma once
// A soldier's body-part collider: passes hits on to the soldier's hit points with the part's
// multiplier, and rewards a close head-shot kill.
#include "engine/audio/audio_clip.h"
#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/physics/rigidbody.h"

class AI;

class LocationDamage : public engine::Component {
public:
    // A head-shot only counts from closer than this.
    static constexpr float kHeadShotRange = 15;

    static void describe(engine::TypeBuilder<LocationDamage>& t);
    void onEnable() override;
    void onCollisionEnter(const engine::Collision& collision) override;

    void ApplyDamage(float damage, engine::Vector3 attackDir, engine::Vector3 attackerPos, engine::Transform* attacker,
                     bool isPlayer, bool isExplosion);

    engine::Ref<AI> AIComponent;
    float damageMultiplier = 1;
    float damageForce = 2.75f;
    // Set on heads only: it is what makes this part a head.
    engine::AssetRef<engine::AudioClip> headShot;
    bool headShotState = false;
    float sloMoKillChance = 0;
    float sloMoTime = 0.9f;
    engine::Ref<engine::Object> HeadShotSprite;
    engine::Transform* myTransform = nullptr;
    engine::Ref<engine::Rigidbody> thisRigidBody;
};
