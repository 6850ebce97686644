#include "npc/ai.h"

#include "engine/core/world.h"
#include "npc/character_damage.h"
#include "player/fps_rigid_body_walker.h"
#include "weapons/player_weapons.h"
#include "weapons/weapon_behavior.h"

ENGINE_REGISTER_COMPONENT(AI);

void AI::describe(engine::TypeBuilder<AI>& t) {
    t.field("factionNum", &AI::factionNum)
        .field("huntPlayer", &AI::huntPlayer)
        .field("eyeHeight", &AI::eyeHeight)
        .field("ignoreFriendlyFire", &AI::ignoreFriendlyFire);
}

void AI::onEnable() {
    attackedTime = -16;
    engine::Object& self = object();
    if (!playerObj) playerObj = self.world().findWithTag("Player");
    if (playerObj) FPSWalker = playerObj->getComponent<FPSRigidBodyWalker>();
    if (!PlayerWeaponsComponent) PlayerWeaponsComponent = PlayerWeapons::ofPlayer();
    agent = self.getComponent<engine::NavMeshAgent>();
    AnimatorComponent = self.getComponentInChildren<engine::Animator>(true);
    CharacterDamageComponent = self.getComponent<CharacterDamage>();
    colliders.clear();
    for (engine::Collider* c : self.getComponentsInChildren<engine::Collider>(true)) colliders.emplace_back(c);
}
void AI::onStart() {}
void AI::onDestroy() {}

WeaponBehavior* AI::playerWeapon() const {
    return PlayerWeaponsComponent ? PlayerWeaponsComponent->CurrentWeaponBehaviorComponent.get() : nullptr;
}

engine::CapsuleCollider* AI::playerCapsule() const { return FPSWalker ? FPSWalker->capsule.get() : nullptr; }

float AI::playerEyeHeight() const {
    const engine::CapsuleCollider* capsule = playerCapsule();
    return capsule ? capsule->height() * 0.25f : 0.0f;
}
void AI::GoToPosition(engine::Vector3 position, bool runToPos) {
    startPosition = position;
    orderedMove = runToPos;
    cancelRotate = true;
}
