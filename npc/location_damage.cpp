/*
 * Passes a hit on one body part to the character's CharacterDamage, found through the AI
 * reference, and scales the damage by the part's multiplier when the player dealt it. A player hit
 * that takes the hit points to zero may also earn the head-shot reward: sound, chance of bullet
 * time and HUD badge. Separately, collisions between a part whose AI is enabled and a part whose
 * AI is disabled get switched off for that pair of colliders.
 */
#include "npc/location_damage.h"

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/game_controller.h"
#include "npc/ai.h"
#include "npc/character_damage.h"
#include "weapons/play_audio_at_pos.h"

ENGINE_REGISTER_COMPONENT(LocationDamage);

void LocationDamage::describe(engine::TypeBuilder<LocationDamage>& t) {
    t.field("AIComponent", &LocationDamage::AIComponent)
        .field("damageMultiplier", &LocationDamage::damageMultiplier)
        .field("damageForce", &LocationDamage::damageForce)
        .field("headShot", &LocationDamage::headShot)
        .field("sloMoKillChance", &LocationDamage::sloMoKillChance)
        .field("sloMoTime", &LocationDamage::sloMoTime)
        .field("HeadShotSprite", &LocationDamage::HeadShotSprite);
}

void LocationDamage::onEnable() {
    myTransform = &transform();
    thisRigidBody = object().getComponent<engine::Rigidbody>();
    // Clears the latch that limits the reward to one head-shot per enabling.
    headShotState = false;
}

void LocationDamage::ApplyDamage(float damage, engine::Vector3 attackDir, engine::Vector3 attackerPos,
                                 engine::Transform* attacker, bool isPlayer, bool isExplosion) {
    CharacterDamage* owner = AIComponent ? AIComponent->CharacterDamageComponent.get() : nullptr;
    if (!owner) {
        engine::log::info(
            "<color=red>LocationDamage:</color> NPC body part hit without reference to its main AI "
            "script component, please set reference in inspector.");
        return;
    }
    // Hits from others than the player skip both the multiplier and the head-shot reward.
    if (!isPlayer) {
        owner->ApplyDamage(damage, attackDir, attackerPos, attacker, false, isExplosion, thisRigidBody, damageForce);
        return;
    }
    // Only the hit that kills counts: shooting a corpse's head is no head-shot.
    const bool wasAlive = owner->hitPoints > 0;
    // With damage 20 and a multiplier of 3, the owner receives 60. The call must come between the
    // two readings of hitPoints, since their difference is what shows a kill.
    owner->ApplyDamage(damage * damageMultiplier, attackDir, attackerPos, attacker, true, isExplosion, thisRigidBody,
                       damageForce);
    // The distance runs from the part to the attacker's position, and the limit is exclusive: a
    // kill from exactly 15 units earns nothing.
    if (headShot && !headShotState && wasAlive && owner->hitPoints <= 0 &&
        engine::Vector3::distance(myTransform->position(), attackerPos) < kHeadShotRange && !isExplosion) {
        PlayAudioAtPos::PlayClipAt(headShot, myTransform->position(), 0.6f, 0, 1, 1, 500);
        if (sloMoKillChance >= engine::Random::value()) owner->startBulletTime(sloMoTime);
        headShotState = true;
        if (GameController* level = GameController::Instance_.get().get(); level && level->HeadShotPng)
            level->HeadShotPng->setActive(true);
        engine::log::info("HeadShot");
    }
}

void LocationDamage::onCollisionEnter(const engine::Collision& collision) {
    if (!AIComponent || !AIComponent->enabled() || !collision.collider) return;
    auto* otherPart = collision.collider->object().getComponent<LocationDamage>();
    // Goes on only if the other part's AI is disabled, so two active characters still block each
    // other.
    if (!otherPart || !otherPart->AIComponent || otherPart->AIComponent->enabled()) return;
    if (auto* own = object().getComponent<engine::Collider>())
        engine::Physics::ignoreCollision(*own, *collision.collider);
}
