/*
 * Routes a player's hit to the damage components on the struck object, with separate entry points
 * for soldiers and props, and refreshes the player's hit time when one applies. A null player
 * skips just that refresh.
 */
#include "weapons/player_hits.h"

#include "engine/core/object.h"
#include "npc/ai.h"
#include "npc/character_damage.h"
#include "npc/location_damage.h"
#include "player/fps_player.h"
#include "state/layers.h"
#include "weapons/blast.h"
#include "world/prop_damage.h"

void hitSoldierByPlayer(engine::Object& struck, float damage, engine::Vector3 direction, engine::Vector3 attackerPos,
                        engine::Transform& attacker, FPSPlayer* player) {
    const AI* ai = struck.getComponent<AI>();
    if (CharacterDamage* hp = struck.getComponent<CharacterDamage>(); hp && ai && ai->enabled()) {
        hp->ApplyDamage(damage, direction, attackerPos, &attacker, true, false, nullptr, 0);
        if (player) player->UpdateHitTime();
    }
    // Not an else: an object carrying both components takes the damage through each.
    if (LocationDamage* part = struck.getComponent<LocationDamage>(); part && part->AIComponent && part->AIComponent->enabled()) {
        part->ApplyDamage(damage, direction, attackerPos, &attacker, true, false);
        if (player) player->UpdateHitTime();
    }
}

void hitPropByPlayer(engine::Object& struck, float damage, FPSPlayer* player) {
    bool hurt = false;
    if (struck.layer() == layer::World) {
        hurt = knockFruit(struck, damage);
        // The || stops at the first success, so an explosive is not tried once a prop has taken
        // the hit; fruit is tried regardless.
        if (breakProp(struck, damage) || setOffExplosive(struck, damage)) hurt = true;
    } else if (struck.layer() == layer::Breakable) {
        hurt = breakProp(struck, damage);
    }
    if (hurt && player) player->UpdateHitTime();
}
