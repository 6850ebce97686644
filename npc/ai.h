#pragma once
// A soldier's behaviour component. For now it holds the links and the alarm state that
// damage and death read and write; the soldier itself stands idle.
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/navigation/navmesh_agent.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"

class CharacterDamage;
class FPSRigidBodyWalker;
class PlayerWeapons;
class WeaponBehavior;

class AI : public engine::Component {
public:
    static void describe(engine::TypeBuilder<AI>& t);
    void onEnable() override;

    // The standing capsule of the player's movement component; null while the player has none.
    engine::CapsuleCollider* playerCapsule() const;
    // The weapon in the player's hands now, read through the inventory; null without one.
    WeaponBehavior* playerWeapon() const;
    // The player's body point height above its origin (0 without a capsule).
    float playerEyeHeight() const;

    // Settings.
    int factionNum = 1;
    bool huntPlayer = false;
    float eyeHeight = 0.4f;
    bool ignoreFriendlyFire = false;

    // Alarm and target state.
    engine::Ref<engine::Object> target;
    engine::Ref<AI> TargetAIComponent;
    float targetEyeHeight = 0;
    bool playerIsBehind = false;
    float attackedTime = -16;
    bool playerAttacked = false;
    bool damaged = false;
    bool spawned = false;

    // Links, resolved when enabled; a missing one is skipped.
    engine::Ref<engine::Object> playerObj;
    engine::Ref<FPSRigidBodyWalker> FPSWalker;
    engine::Ref<PlayerWeapons> PlayerWeaponsComponent;
    engine::Ref<engine::Component> NPCRegistryComponent;
    engine::Ref<engine::Component> NPCSpawnerComponent;
    engine::Ref<engine::Component> NPCAttackComponent;
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::Animator> AnimatorComponent;
    engine::Ref<engine::AudioSource> vocalFx;
    engine::Ref<CharacterDamage> CharacterDamageComponent;
    std::vector<engine::Ref<engine::Collider>> colliders;
};
