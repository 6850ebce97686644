/*
 * Carries a soldier from its first hit to its corpse. ApplyDamage alerts the AI, subtracts the
 * damage and stores where the hit came from, because the pushes that follow a death read those
 * stored values later. At zero hit points it reports the death and picks an ending by the number
 * of rigidbodies: more than one gives a ragdoll, otherwise Die() puts a dead replacement in the
 * soldier's place. For a ragdoll, death only raises ragdollActive; onUpdate makes the switch by
 * comparing it with ragdollState, so the bodies come loose on an update after the fatal hit.
 */
#include "npc/character_damage.h"

#include <algorithm>

#include "engine/content/template_store.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "game/health_billboard_manager.h"
#include "game/main_menu_controller.h"
#include "game/my_wave_manager.h"
#include "npc/ai.h"
#include "npc/enemy_death_wait.h"
#include "npc/npc_attack.h"
#include "npc/npc_registry.h"
#include "npc/npc_spawner.h"
#include "npc/remove_body.h"
#include "player/fps_player.h"
#include "state/level_events.h"
#include "weapons/play_audio_at_pos.h"
#include "weapons/stuck_objects.h"
#include "weapons/weapon_behavior.h"
#include "weapons/weapon_pickup.h"

ENGINE_REGISTER_COMPONENT(CharacterDamage);

namespace {
// Health share below which a hit makes the soldier turn on whoever hurt it.
constexpr float kAlarmHealthShare = 0.65f;
// Multiplies the damage of a backstab that would not kill at plain strength: a hit of 2 takes 64
// points.
constexpr float kBackstabFactor = 32;
// The death push aims from this far below an explosion, so bodies are thrown upwards too.
constexpr float kExplosionPushDrop = 2.5f;
constexpr float kDeadBodyPush = 10;
constexpr float kDeadBodyCastRadius = 0.2f;
constexpr float kDeadBodyCastDistance = 750;
constexpr float kGunDropForward = 0.45f;
}  // namespace

// Lists the settings and the Die operation; running state such as bodies, ragdollActive and
// initialHitPoints is left out, the first and last being filled in onEnable.
void CharacterDamage::describe(engine::TypeBuilder<CharacterDamage>& t) {
    t.field("onDie", &CharacterDamage::onDie)
        .field("AIComponent", &CharacterDamage::AIComponent)
        .field("RemoveBodyComponent", &CharacterDamage::RemoveBodyComponent)
        .field("hitPoints", &CharacterDamage::hitPoints)
        .field("attackForce", &CharacterDamage::attackForce)
        .field("gunItem", &CharacterDamage::gunItem)
        .field("gunObj", &CharacterDamage::gunObj)
        .field("gunItemRotation", &CharacterDamage::gunItemRotation)
        .field("deadReplacement", &CharacterDamage::deadReplacement)
        .field("dieSound", &CharacterDamage::dieSound)
        .field("notParent", &CharacterDamage::notParent)
        .field("removeBody", &CharacterDamage::removeBody)
        .field("bodyStayTime", &CharacterDamage::bodyStayTime)
        .field("gunStayTime", &CharacterDamage::gunStayTime)
        .field("sloMoDeathChance", &CharacterDamage::sloMoDeathChance)
        .field("sloMoBackstab", &CharacterDamage::sloMoBackstab)
        .field("sloMoDeathTime", &CharacterDamage::sloMoDeathTime)
        .field("sloMoBackstabTime", &CharacterDamage::sloMoBackstabTime)
        .field("raymask", &CharacterDamage::raymask)
        .field("HealthBar", &CharacterDamage::HealthBar)
        .field("AutoAsistColider", &CharacterDamage::AutoAsistColider)
        .operation("Die", &CharacterDamage::Die);
}

void CharacterDamage::onEnable() {
    myTransform = &transform();
    // The corpse timer must start at death, not now, whether or not this soldier's corpse is removed.
    if (auto* own = object().getComponent<RemoveBody>()) {
        // A component assigned beforehand wins over the soldier's own, but the soldier's own is
        // switched off either way.
        if (!RemoveBodyComponent) RemoveBodyComponent = own;
        own->setEnabled(false);
    }
    if (!AIComponent) AIComponent = object().getComponent<AI>();
    // alarm() divides by this, so it must be taken before any damage; enabling again makes the
    // current hit points the new full health.
    initialHitPoints = hitPoints;
    bodies.clear();
    // Rebuilt from scratch on each enable, inactive parts included. The size of this list later
    // chooses between ragdoll and replacement.
    for (engine::Rigidbody* rb : object().getComponentsInChildren<engine::Rigidbody>(true)) bodies.emplace_back(rb);
}

void CharacterDamage::onStart() {
    if (HealthBar) HealthBar->totalHealth = hitPoints;
}

void CharacterDamage::ApplyDamage(float damage, engine::Vector3 attackDir, engine::Vector3 attackerPos,
                                  engine::Transform* attacker, bool isPlayer, bool isExplosion,
                                  engine::Rigidbody* hitBody, float bodyForce) {
    // Hits on a dead soldier end here, so one death can't be counted or announced twice.
    if (hitPoints <= 0) return;
    // Runs before the subtraction, so the health share is the one before this hit. A blow from 100
    // to 50 raises no alarm; the next one, at a share of 0.5, does.
    alarm(attacker, isPlayer, isExplosion);
    takeHitPoints(damage);

    attackerPos2 = attackerPos;
    attackDir2 = attackDir;
    explosionCheck = isExplosion;
    // Opens the kHitAlertSeconds window in which AI::sight() ignores the blind zone behind the
    // soldier.
    if (AIComponent) AIComponent->attackedTime = engine::Time::time();
    level_events::record("hit: ", object().name(), " for ", damage, " by ",
                         attacker ? attacker->object().name() : std::string("a blast"), ", ", std::max(hitPoints, 0.0f),
                         " left");
    if (hitPoints > 0) return;

    onDie.invoke();
    if (AIComponent && AIComponent->vocalFx) AIComponent->vocalFx->stop();
    // isPlayer is tested first, so kills by others draw no random number.
    if (isPlayer && sloMoDeathChance >= engine::Random::value()) startBulletTime(sloMoDeathTime);
    if (AutoAsistColider) AutoAsistColider->setActive(false);
    // Followers, guards, ambushes and spawner soldiers are not part of the level's count.
    if (AIComponent && AIComponent->countsTowardQuota) {
        // Survival mode asks the wave manager to check its enemies; the other modes go through the
        // story level's own kill count.
        if (MainMenuController::ModeNo == MainMenuController::kSurvivalMode) {
            if (MyWaveManager* waves = MyWaveManager::Instance.get().get()) waves->CheckEnemiesStatus();
        } else {
            startEnemyDeathWait(myTransform->position());
        }
    }
    if (bodies.size() <= 1)
        Die();
    else if (!ragdollActive)
        RagDollDie(hitBody, bodyForce);
}

// Turns the soldier on its attacker at most once: damaged latches after the first switch, and a
// soldier already hunting the player is left alone. Blasts and hits without an attacker change
// nothing.
void CharacterDamage::alarm(engine::Transform* attacker, bool isPlayer, bool isExplosion) {
    AI* ai = AIComponent.get();
    if (!ai || ai->damaged || ai->huntPlayer) return;
    if (!(hitPoints / initialHitPoints < kAlarmHealthShare) || !attacker || isExplosion) return;
    if (isPlayer) {
        // Returns without setting damaged, so a later hit from an enemy soldier can still raise
        // the alarm.
        if (ai->ignoreFriendlyFire) return;
        ai->target = ai->playerObj;
        ai->targetEyeHeight = ai->playerEyeHeight();
        ai->playerAttacked = true;
        // Must be cleared: CanSeeTarget() drops the target when this AI is disabled, and a former
        // opponent's death would make the soldier forget the player.
        ai->TargetAIComponent = nullptr;
        ai->damaged = true;
        return;
    }
    AI* other = attacker->object().getComponent<AI>();
    // Hits from the soldier's own faction, or from something without an AI, don't change its
    // target.
    if (!other || other->factionNum == ai->factionNum) return;
    ai->target = &attacker->object();
    ai->TargetAIComponent = other;
    ai->targetEyeHeight = other->eyeHeight;
    ai->damaged = true;
}

void CharacterDamage::takeHitPoints(float damage) {
    // Lethal damage is settled first, so a hit that kills at plain strength never counts as a
    // backstab and starts no backstab bullet time.
    if (hitPoints - damage <= 0) {
        hitPoints = 0;
        showHealthBar();
        return;
    }
    if (backstabbed()) {
        // May go below zero: 100 points and a hit of 5 give 100 - 160 = -60. ApplyDamage treats
        // anything not above zero as death and logs it as 0.
        hitPoints -= kBackstabFactor * damage;
        if (sloMoBackstab) startBulletTime(sloMoBackstabTime);
        return;
    }
    hitPoints -= damage;
    showHealthBar();
}

// Combines the playerIsBehind flag left by AI::sight() with a melee swing on the player's weapon,
// either in its delay or active.
bool CharacterDamage::backstabbed() const {
    const AI* ai = AIComponent.get();
    const WeaponBehavior* weapon = ai && ai->playerIsBehind ? ai->playerWeapon() : nullptr;
    return weapon && (weapon->meleeSwingDelay > 0 || weapon->meleeActive);
}

void CharacterDamage::showHealthBar() {
    if (!HealthBar) return;
    HealthBar->SetVisible();
    HealthBar->UpdateHealthBar(hitPoints);
}

void CharacterDamage::startBulletTime(float duration) const {
    FPSPlayer* player = AIComponent && AIComponent->playerObj ? AIComponent->playerObj->getComponent<FPSPlayer>() : nullptr;
    // The routine runs on the player, so it doesn't depend on the dying soldier's object.
    if (player) player->startRoutine(player->ActivateBulletTime(duration));
}

void CharacterDamage::playDieSound() const {
    if (dieSound) PlayAudioAtPos::PlayClipAt(dieSound, myTransform->position(), 1, 1, 1, 1, 500);
}

// Both ways of dying call this. The spawner is told only about soldiers marked as spawned.
void CharacterDamage::unregister() {
    AI* ai = AIComponent.get();
    if (!ai) return;
    if (ai->NPCRegistryComponent) ai->NPCRegistryComponent->UnregisterNPC(*ai);
    if (ai->spawned && ai->NPCSpawnerComponent) ai->NPCSpawnerComponent->UnregisterSpawnedNPC(*ai);
}

void CharacterDamage::RagDollDie(engine::Rigidbody* hitBody, float) {
    playDieSound();
    unregister();
    AI* ai = AIComponent.get();
    if (ai && ai->AnimatorComponent) ai->AnimatorComponent->setEnabled(false);
    // Only a request; onUpdate does the switch, so this component has to stay enabled while the AI
    // and the gun are turned off.
    ragdollActive = true;
    if (ai) {
        if (NPCAttack* gun = ai->NPCAttackComponent.get()) {
            if (gun->muzzleFlash) gun->muzzleFlash->setEnabled(false);
            gun->setEnabled(false);
        }
        ai->stopAllRoutines();
        if (ai->agent) ai->agent->setEnabled(false);
        ai->setEnabled(false);
    }
    // Started on this component, after the AI's own routines have been stopped, so that stop can't
    // cancel the push.
    startRoutine("ApplyForce", ApplyForce(hitBody));
    armBodyRemoval();
}

engine::Routine CharacterDamage::ApplyForce(engine::Ref<engine::Rigidbody> body) {
    // The bodies are still kinematic at the moment of death and would ignore an impulse; the short
    // wait gives onUpdate time to release them. The struck body may vanish meanwhile, hence the
    // weak check afterwards.
    co_await engine::waitSeconds(0.02f);
    if (explosionCheck) {
        for (const auto& rb : bodies)
            if (rb) rb->addForce(explosionPush(2.5f, 4.5f), engine::ForceMode::Impulse);
    } else if (body) {
        body->addForce(attackDir2 * attackForce, engine::ForceMode::Impulse);
    }
}

// The direction comes from the soldier's root, so each body flies the same way with its own random
// strength. A soldier level with the blast and 2.5 units away is pushed upwards at 45 degrees.
engine::Vector3 CharacterDamage::explosionPush(float minMagnitude, float maxMagnitude) const {
    const engine::Vector3 centre = attackerPos2 - engine::Vector3::up() * kExplosionPushDrop;
    return (myTransform->position() - centre).normalized() * engine::Random::range(minMagnitude, maxMagnitude);
}

// Acts on whatever RemoveBodyComponent points to at the time: Die() first redirects it to the
// replacement, while a ragdoll keeps the one from onEnable.
void CharacterDamage::armBodyRemoval() {
    if (!RemoveBodyComponent) return;
    RemoveBodyComponent->setEnabled(removeBody);
    if (removeBody) RemoveBodyComponent->bodyStayTime = bodyStayTime;
}

// ragdollState is true while the animated mode is in force. The first update finds both flags
// false and applies that mode; death makes both true, the ragdoll is applied once and ragdollState
// falls back to false.
void CharacterDamage::onUpdate() {
    if (bodies.size() <= 1) return;
    if (!ragdollActive && !ragdollState)
        applyAnimatedMode();
    else if (ragdollActive && ragdollState)
        applyRagdollMode();
}

// Also the way back from a ragdoll if ragdollActive is cleared: the held gun reappears and the
// dropped one is destroyed.
void CharacterDamage::applyAnimatedMode() {
    for (const auto& rb : bodies)
        if (rb) rb->setIsKinematic(true);
    if (AIComponent && AIComponent->AnimatorComponent) AIComponent->AnimatorComponent->setEnabled(true);
    if (gunObj) gunObj->setActive(true);
    if (gunInst) object().world().destroy(*gunInst);
    ragdollState = true;
}

void CharacterDamage::applyRagdollMode() {
    AI* ai = AIComponent.get();
    if (ai && ai->AnimatorComponent) ai->AnimatorComponent->setEnabled(false);
    engine::Collider* capsule = ai ? ai->playerCapsule() : nullptr;
    // Set up before the bodies are released, so the falling corpse doesn't shove or block the
    // player.
    if (capsule && ai->playerObj && ai->playerObj->activeInHierarchy())
        for (const auto& c : ai->colliders)
            if (c) engine::Physics::ignoreCollision(*c, *capsule);
    for (const auto& rb : bodies)
        if (rb) rb->setIsKinematic(false);
    dropGun();
    ragdollState = false;
}

void CharacterDamage::dropGun() {
    // An empty list must stop here, since there would be no valid index to draw below.
    if (!gunObj || gunItem.empty()) return;
    gunObj->setActive(false);
    const auto& pick = gunItem[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(gunItem.size())))];
    engine::Object* gun = engine::spawn(pick, gunObj->transform().position(), engine::Quaternion::identity());
    if (!gun) return;
    gunInst = gun;
    // The gun appears where the hands held it, overlapping the body; without this the two would
    // push each other apart.
    if (auto* gunCollider = gun->getComponentInChildren<engine::Collider>(true); gunCollider && AIComponent)
        for (const auto& c : AIComponent->colliders)
            if (c) engine::Physics::ignoreCollision(*c, *gunCollider);
    gun->transform().rotate(gunItemRotation);
    // World space keeps the forward shift independent of the rotation just applied.
    gun->transform().translate(myTransform->forward() * kGunDropForward, engine::Space::World);
    // The default of -1 starts no timer.
    if (auto* pickup = gun->getComponent<WeaponPickup>(); pickup && gunStayTime > 0)
        pickup->startRoutine(pickup->DestroyWeapon(gunStayTime));
}

void CharacterDamage::Die() {
    playDieSound();
    unregister();
    if (AI* ai = AIComponent.get()) {
        if (ai->agent) ai->agent->setStopped(true);
        ai->stopAllRoutines();
    }
    // Without a replacement the soldier's object stays, with its agent stopped and its routines
    // ended.
    if (!deadReplacement) return;

    // Has to precede the removal below, or whatever is stuck in the soldier would be destroyed
    // with it.
    releaseStuckObjects(object());
    dead = engine::spawn(deadReplacement, myTransform->position(), myTransform->rotation());
    if (!dead) return;
    // From here on the corpse's own timer is meant, not that of the soldier about to be destroyed;
    // if the replacement has none, armBodyRemoval() does nothing.
    RemoveBodyComponent = dead->getComponent<RemoveBody>();
    // Posed before pushDeadBody(), whose cast must meet the limbs where the soldier's were.
    CopyTransformsRecurse(*myTransform, dead->transform());
    if (engine::Collider* capsule = AIComponent ? AIComponent->playerCapsule() : nullptr)
        for (engine::Collider* c : dead->getComponentsInChildren<engine::Collider>(true))
            engine::Physics::ignoreCollision(*c, *capsule);
    pushDeadBody();
    armBodyRemoval();

    // Destruction waits for the end of the frame; until then the soldier's colliders must not shove the body.
    engine::Transform* parent = myTransform->parent();
    // With notParent set and a parent present, the parent is removed and the soldier goes with it;
    // otherwise only the soldier.
    engine::Object& removed = notParent && parent ? parent->object() : object();
    removed.setActive(false);
    object().world().destroy(removed);
}

// Retraces the fatal hit with a thin sphere from the attacker's position and pushes the rigidbody
// it meets. If that fails, a blast throws every part, while other hits push only parts named
// exactly "Chest", straight away from the attacker.
void CharacterDamage::pushDeadBody() {
    engine::RaycastHit hit;
    if (engine::Physics::sphereCast(attackerPos2, kDeadBodyCastRadius, attackDir2, hit, kDeadBodyCastDistance,
                                    raymask) &&
        hit.rigidbody && attackDir2.x != 0) {
        hit.rigidbody->addForce(attackDir2 * kDeadBodyPush, engine::ForceMode::Impulse);
        return;
    }
    for (engine::Rigidbody* rb : dead->getComponentsInChildren<engine::Rigidbody>(true)) {
        if (explosionCheck)
            rb->addForce(explosionPush(4.5f, 7.5f), engine::ForceMode::Impulse);
        else if (rb->object().name() == "Chest")
            rb->addForce((myTransform->position() - attackerPos2).normalized() * kDeadBodyPush,
                         engine::ForceMode::Impulse);
    }
}

void CharacterDamage::CopyTransformsRecurse(engine::Transform& src, engine::Transform& dst) {
    // The parent is placed before its children, because moving it afterwards would carry them out
    // of their copied poses.
    dst.setPositionAndRotation(src.position(), src.rotation());
    for (engine::Transform* child : dst.children())
        for (engine::Transform* namesake : src.children())
            if (namesake->object().name() == child->object().name()) {
                // The first namesake wins. A child without one keeps its local pose, and nothing
                // below it is visited.
                CopyTransformsRecurse(*namesake, *child);
                break;
            }
}
