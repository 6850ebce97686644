#pragma once
// What barrels, grenades and mines share: the colliders a blast reaches, with a soldier's
// dozen body parts counted as one target hurt once, at the part that takes the most (the
// others still take the push), and what a blast does to a soldier or to the player.
#include <vector>

#include "engine/core/object.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"

class CharacterDamage;

struct BlastTarget {
    engine::Collider* collider;
    float damage;  // 0: another part of a soldier already hurt by this blast
};

// The soldier a collider's object belongs to: its own hit points or its body part's owner.
CharacterDamage* soldierOf(const engine::Object& part);

// Keeps each soldier's largest damage on one of its parts and zeroes the rest.
void hurtEachSoldierOnce(std::vector<BlastTarget>& targets);

// Every non-trigger collider on `mask` within `reach` of `centre`, but those of `source` itself,
// that `damageTo(collider)` gives at least 1 point, in overlap order (nearest first).
template <class DamageTo>
std::vector<BlastTarget> blastTargets(const engine::Object& source, engine::Vector3 centre, float reach, int mask,
                                      DamageTo&& damageTo) {
    std::vector<BlastTarget> targets;
    for (engine::Collider* c : engine::Physics::overlapSphere(centre, reach, mask, engine::QueryTriggers::Ignore)) {
        if (&c->object() == &source) continue;
        const float damage = damageTo(*c);
        if (damage >= 1) targets.push_back({c, damage});
    }
    hurtEachSoldierOnce(targets);
    return targets;
}

// A blast's damage to a soldier's part (layer 13) or the player (layer 11); nothing elsewhere.
void blastCharacter(engine::Object& target, float damage, engine::Vector3 from, engine::Transform* attacker);

// A barrel or a mine on `target` takes `damage` (and may go off); false when it carries neither.
bool setOffExplosive(engine::Object& target, float damage);
