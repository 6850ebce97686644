/*
 * Keeps the list of soldiers and answers two requests over it: picking a target for one soldier
 * and sending the player's followers somewhere. FindClosestTarget writes its choice straight into
 * the searching AI, and its distance members are scratch values that the next search overwrites.
 * The player is looked up at start and again on each search while missing, so one that appears
 * later is still found.
 */
#include "npc/npc_registry.h"

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "npc/ai.h"
#include "player/fps_player.h"
#include "player/fps_rigid_body_walker.h"

ENGINE_REGISTER_COMPONENT(NPCRegistry);

namespace {
constexpr float kPronePlayerShare = 0.75f;

bool usable(const AI* npc) { return npc && npc->enabled() && npc->object().activeInHierarchy(); }
}  // namespace

void NPCRegistry::describe(engine::TypeBuilder<NPCRegistry>& t) {
    t.field("FPSWalker", &NPCRegistry::FPSWalker).field("playerObj", &NPCRegistry::playerObj);
}

void NPCRegistry::onStart() { findPlayer(); }

void NPCRegistry::findPlayer() {
    if (!playerObj) playerObj = object().world().findWithTag("Player");
    if (playerObj && !FPSWalker) FPSWalker = playerObj->getComponent<FPSRigidBodyWalker>();
}

NPCRegistry* NPCRegistry::find(engine::World& world) {
    engine::Object* manager = world.find(kObjectName);
    return manager ? manager->getComponent<NPCRegistry>() : nullptr;
}

bool NPCRegistry::hostile(int faction, int otherFaction) {
    const bool known = faction >= 1 && faction <= 3 && otherFaction >= 1 && otherFaction <= 3;
    return known && faction != otherFaction;
}

void NPCRegistry::RegisterNPC(AI& npc) {
    for (const auto& entry : Npcs)
        if (entry.get() == &npc) return;
    Npcs.emplace_back(&npc);
}

// Entries whose soldier is gone are swept out in the same pass.
void NPCRegistry::UnregisterNPC(AI& NpcAI) {
    std::erase_if(Npcs, [&](const engine::Ref<AI>& entry) { return !entry || entry.get() == &NpcAI; });
}

void NPCRegistry::FindClosestTarget(engine::Object& NPC, AI& NpcAIcomponent, engine::Vector3 myPos, float distance,
                                    int myFaction) {
    findPlayer();
    // Starting from distance makes the search radius the first value to beat, so with no hostile
    // soldier in range the player is measured against the radius itself.
    nearestNpcDist = distance;
    const engine::Object* player = playerObj.get();
    playerDist = player ? (myPos - player->transform().position()).magnitude() : distance;
    playerDistMod = distance;
    if (FPSWalker && !NpcAIcomponent.heardPlayer) {
        // With a distance of 40 and a sneakRangeMod of 0.5, a crouched player is noticed within 20
        // and a prone one within 15. Once heardPlayer is set, the full distance applies.
        if (FPSWalker->prone) playerDistMod *= kPronePlayerShare * NpcAIcomponent.sneakRangeMod;
        else if (FPSWalker->crouched) playerDistMod *= NpcAIcomponent.sneakRangeMod;
    }

    AI* candidate = nullptr;
    for (const auto& entry : Npcs) {
        AI* npc = entry.get();
        if (!usable(npc) || npc == &NpcAIcomponent || &npc->object() == &NPC) continue;
        NpcDist = (myPos - npc->transform().position()).magnitude();
        if (NpcDist < distance && NpcDist < nearestNpcDist && hostile(myFaction, npc->factionNum)) {
            candidate = npc;
            nearestNpcDist = NpcDist;
        }
    }

    // The player counts as faction 1 here, so soldiers of that faction do not pick the player by
    // distance. huntPlayer overrides faction, range and a nearer soldier.
    const bool playerInReach = myFaction != 1 && playerDist < playerDistMod && playerDist < nearestNpcDist;
    if (player && (playerInReach || NpcAIcomponent.huntPlayer)) {
        NpcAIcomponent.target = playerObj;
        NpcAIcomponent.targetEyeHeight = NpcAIcomponent.playerEyeHeight();
        // A null TargetAIComponent is how NPCAttack tells a player target from a soldier.
        NpcAIcomponent.TargetAIComponent = nullptr;
    } else if (candidate) {
        NpcAIcomponent.TargetAIComponent = candidate;
        NpcAIcomponent.targetEyeHeight = candidate->eyeHeight;
        NpcAIcomponent.target = &candidate->object();
        const engine::Transform& at = candidate->transform();
        NpcAIcomponent.lastVisibleTargetPosition = at.position() + at.up() * candidate->eyeHeight;
    }
}

void NPCRegistry::MoveFolowingNpcs(engine::Vector3 position) {
    bool acknowledged = false;
    for (const auto& entry : Npcs) {
        AI* npc = entry.get();
        // followPlayer is cleared below, so a later order reaches the same soldier only if its
        // orderedMove is set or it follows again.
        if (!usable(npc) || npc->leadPlayer || npc->factionNum != 1 || !(npc->followPlayer || npc->orderedMove))
            continue;
        npc->GoToPosition(position, true);
        npc->followPlayer = false;
        // At most one reply per order: the first soldier with a source and at least one clip is
        // picked to answer for the squad.
        if (acknowledged || !npc->vocalFx || !(npc->moveToFx1 || npc->moveToFx2)) continue;
        acknowledged = true;
        const auto& clip = engine::Random::value() > 0.5f ? npc->moveToFx1 : npc->moveToFx2;
        if (!clip) continue;
        npc->vocalFx->setClip(clip);
        npc->vocalFx->setPitch(engine::Random::range(AI::kVoicePitchLow, 1.0f));
        npc->vocalFx->setSpatialBlend(0);
        npc->vocalFx->play();
    }
}
