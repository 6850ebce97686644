/*
 * Works out which soldier a struck collider belongs to, cuts a blast's target list down to one
 * damaging entry per soldier, and passes damage on to soldiers, the player, barrels and mines. The
 * list is settled before any damage is dealt, so the order in which body parts were found does not
 * decide how much a soldier takes.
 */
#include "weapons/blast.h"

#include "npc/ai.h"
#include "npc/character_damage.h"
#include "npc/location_damage.h"
#include "player/fps_player.h"
#include "state/layers.h"
#include "weapons/explosive_object.h"
#include "weapons/mine_explosion.h"

CharacterDamage* soldierOf(const engine::Object& part) {
    if (part.layer() != layer::Characters) return nullptr;
    if (auto* own = part.getComponent<CharacterDamage>()) return own;
    const auto* location = part.getComponent<LocationDamage>();
    return location && location->AIComponent ? location->AIComponent->CharacterDamageComponent.get() : nullptr;
}

// Zeroed entries stay in the list so that the caller can still push those parts. For one soldier's
// parts at 30, 80 and 50, the 80 beats the 30 and then the 50 loses to it, leaving 0, 80, 0. On a
// tie the earlier entry wins.
void hurtEachSoldierOnce(std::vector<BlastTarget>& targets) {
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const CharacterDamage* soldier = soldierOf(targets[i].collider->object());
        if (!soldier || targets[i].damage <= 0) continue;
        std::size_t best = i;
        for (std::size_t j = i + 1; j < targets.size(); ++j) {
            if (targets[j].damage <= 0 || soldierOf(targets[j].collider->object()) != soldier) continue;
            if (targets[j].damage > targets[best].damage) {
                targets[best].damage = 0;
                best = j;
            } else {
                targets[j].damage = 0;
            }
        }
    }
}

void blastCharacter(engine::Object& target, float damage, engine::Vector3 from, engine::Transform* attacker) {
    switch (target.layer()) {
        case layer::Characters:
            if (auto* hp = target.getComponent<CharacterDamage>())
                hp->ApplyDamage(damage, {}, from, attacker, false, true, nullptr, 0);
            if (auto* part = target.getComponent<LocationDamage>()) part->ApplyDamage(damage, {}, from, attacker, false, true);
            break;
        case layer::Player:
            if (auto* player = target.getComponent<FPSPlayer>()) player->ApplyDamage(damage, nullptr, false);
            break;
        default:
            break;
    }
}

// True means only that the target carried an explosive, not that it went off.
bool setOffExplosive(engine::Object& target, float damage) {
    if (auto* barrel = target.getComponent<ExplosiveObject>()) {
        barrel->ApplyDamage(damage);
        return true;
    }
    if (auto* mine = target.getComponent<MineExplosion>()) {
        mine->ApplyDamage(damage);
        return true;
    }
    return false;
}
