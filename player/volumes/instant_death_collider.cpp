/*
 * Sorts what enters into two cases: the player takes lethal damage, and another collider that has
 * a rigid body gets its object switched off.
 */
#include "player/volumes/instant_death_collider.h"

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "player/fps_player.h"
#include "player/volumes/player_contact.h"

ENGINE_REGISTER_COMPONENT(InstantDeathCollider);

void InstantDeathCollider::describe(engine::TypeBuilder<InstantDeathCollider>& t) {
    t.field("killInvulnerable", &InstantDeathCollider::killInvulnerable);
}

void InstantDeathCollider::onTriggerEnter(engine::Collider& other) {
    if (engine::Object* playerObject = player_contact::playerObjectOf(other)) {
        auto* player = playerObject->getComponent<FPSPlayer>();
        if (!player) return;
        // Cleared before the damage is applied, and not set again here afterwards.
        if (killInvulnerable) player->invulnerable = false;
        player->ApplyDamage(player->maximumHitPoints + 1, nullptr, false);
        return;
    }
    // Colliders without a body stay active, so fixed scenery is unaffected.
    if (other.attachedRigidbody()) other.object().setActive(false);
}
