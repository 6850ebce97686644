#pragma once
// A soldier's hit points and everything its death sets off: the level's kill count,
// bullet time, the ragdoll or the dead body that replaces it, the dropped gun and,
// later, the corpse's removal.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/asset.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/field.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/physics/rigidbody.h"
#include "state/layers.h"

class AI;
class HealthBillboardManager;
class RemoveBody;

class CharacterDamage : public engine::Component {
public:

    static void describe(engine::TypeBuilder<CharacterDamage>& t);
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;

    // Every hit on this soldier comes through here; `damage` is final (body-part multipliers applied).
    void ApplyDamage(float damage, engine::Vector3 attackDir, engine::Vector3 attackerPos, engine::Transform* attacker,
                     bool isPlayer, bool isExplosion, engine::Rigidbody* hitBody, float bodyForce);
    // Death without a ragdoll: the dead replacement takes the soldier's place and pose.
    void Die();
    void RagDollDie(engine::Rigidbody* hitBody, float bodyForce);
    engine::Routine ApplyForce(engine::Ref<engine::Rigidbody> body);
    // Gives `dst` and, by child name, its descendants the world pose of their namesakes under `src`.
    static void CopyTransformsRecurse(engine::Transform& src, engine::Transform& dst);

    // The player's bullet time for `duration` seconds; skipped while there is no player.
    void startBulletTime(float duration) const;

    engine::Event onDie;
    engine::Ref<AI> AIComponent;
    engine::Ref<RemoveBody> RemoveBodyComponent;
    float hitPoints = 100;
    float initialHitPoints = 0;
    float attackForce = 2.75f;
    std::vector<engine::TemplateRef> gunItem;
    engine::Ref<engine::Object> gunObj;
    engine::Ref<engine::Object> gunInst;
    engine::Vector3 gunItemRotation{0, 180, 180};
    std::vector<engine::Ref<engine::Rigidbody>> bodies;
    bool ragdollActive = false;
    bool ragdollState = false;
    engine::TemplateRef deadReplacement;
    engine::Ref<engine::Object> dead;
    engine::AssetRef<engine::AudioClip> dieSound;
    bool notParent = false;
    bool removeBody = false;
    float bodyStayTime = 15;
    float gunStayTime = -1;
    float sloMoDeathChance = 0;
    bool sloMoBackstab = true;
    float sloMoDeathTime = 0.9f;
    float sloMoBackstabTime = 0.9f;
    engine::Vector3 attackerPos2;
    engine::Vector3 attackDir2;
    engine::Transform* myTransform = nullptr;
    bool explosionCheck = false;
    int raymask = layer::bit(layer::Characters);
    // The floating health bar above the soldier, reached by operation name.
    engine::Ref<HealthBillboardManager> HealthBar;
    engine::Ref<engine::Object> AutoAsistColider;

private:
    void alarm(engine::Transform* attacker, bool isPlayer, bool isExplosion);
    void takeHitPoints(float damage);
    void showHealthBar();
    bool backstabbed() const;
    void dieStory();
    void playDieSound() const;
    void unregister();
    void armBodyRemoval();
    void applyAnimatedMode();
    void applyRagdollMode();
    void dropGun();
    void pushDeadBody();
    engine::Vector3 explosionPush(float minMagnitude, float maxMagnitude) const;
};
