/*
 * Sorts each collider staying inside into the player or something else. The player is hurt on a
 * timer held in damageTime, while a body part is hurt on every call, with no timer.
 */
#include "player/volumes/damage_zone.h"

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/physics/collider.h"
#include "npc/location_damage.h"
#include "player/fps_player.h"
#include "player/volumes/player_contact.h"
#include "state/layers.h"

ENGINE_REGISTER_COMPONENT(DamageZone);

void DamageZone::describe(engine::TypeBuilder<DamageZone>& t) {
    t.field("damage", &DamageZone::damage)
        .field("NpcDamage", &DamageZone::NpcDamage)
        .field("delay", &DamageZone::delay)
        .field("FPSPlayerComponent", &DamageZone::FPSPlayerComponent);
}

void DamageZone::onTriggerStay(engine::Collider& other) {
    if (engine::Object* playerObject = player_contact::playerObjectOf(other)) {
        hurtPlayer(*playerObject);
        return;
    }
    hurtBodyPart(other);
}

void DamageZone::hurtPlayer(engine::Object& playerObject) {
    // Looked up on first contact and kept, unless it was set beforehand.
    if (!FPSPlayerComponent) FPSPlayerComponent = playerObject.getComponent<FPSPlayer>();
    if (!FPSPlayerComponent) return;
    const float now = engine::Time::time();
    // The first contact hurts at once. After a hit at 10 s with a delay of 1.75 the next lands
    // from 11.75 on; stepping out and back in does not reset the wait.
    if (now < damageTime) return;
    FPSPlayerComponent->ApplyDamage(damage, nullptr, false);
    damageTime = now + delay;
}

void DamageZone::hurtBodyPart(engine::Collider& other) const {
    // Both the layer and a LocationDamage component are required; other colliders are ignored.
    if (other.object().layer() != layer::Characters) return;
    if (auto* part = other.object().getComponent<LocationDamage>())
        part->ApplyDamage(NpcDamage, engine::Vector3::zero(), transform().position(), nullptr, false, false);
}
