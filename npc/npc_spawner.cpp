/*
 * Spawns soldiers at the spawner's own position and tracks them until their death is reported.
 * onUpdate checks the pause, the number alive, the total and the delay in turn before it calls
 * Spawn, while UnregisterSpawnedNPC takes a dead soldier off the list and adds to the wave
 * manager's kills. The wave manager rewrites the limits between waves, so they are read afresh on
 * each update.
 */
#include "npc/npc_spawner.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "npc/ai.h"
#include "npc/wave_manager.h"
#include "npc/waypoint_group.h"

ENGINE_REGISTER_COMPONENT(NPCSpawner);

namespace {
// A killed soldier's AI is switched off at once; its object may linger as a corpse.
bool alive(const engine::Ref<AI>& npc) { return npc && npc->enabled() && !npc->object().destroyPending(); }
}  // namespace

void NPCSpawner::describe(engine::TypeBuilder<NPCSpawner>& t) {
    t.field("WaveManager", &NPCSpawner::WaveManager)
        .field("NPCPrefab", &NPCSpawner::NPCPrefab)
        .field("spawnDelay", &NPCSpawner::spawnDelay)
        .field("waypointGroup", &NPCSpawner::waypointGroup)
        .field("firstWaypoint", &NPCSpawner::firstWaypoint)
        .field("unlimitedSpawning", &NPCSpawner::unlimitedSpawning)
        .field("huntPlayer", &NPCSpawner::huntPlayer)
        .field("maxActiveNpcs", &NPCSpawner::maxActiveNpcs)
        .field("NpcsToSpawn", &NPCSpawner::NpcsToSpawn)
        .field("pauseSpawning", &NPCSpawner::pauseSpawning);
}

// Far enough back that the default delay of 30 has already passed: -1024 + 30 is below zero, so
// the first soldier does not wait.
void NPCSpawner::onStart() { spawnTime = -1024; }

void NPCSpawner::onUpdate() {
    if (pauseSpawning) return;
    const auto live = std::count_if(Npcs.begin(), Npcs.end(), alive);
    if (live >= maxActiveNpcs) return;
    if (!unlimitedSpawning && spawnedNpcAmt >= NpcsToSpawn) return;
    if (spawnTime + spawnDelay < engine::Time::time()) Spawn(NPCPrefab);
}

void NPCSpawner::Spawn(const engine::TemplateRef&) {
    if (!NPCPrefab) return;
    AI* ai = nullptr;
    // The soldier must know it is spawned before its own enable step decides how it starts.
    engine::Object* npc =
        engine::spawn(NPCPrefab, transform().position(), transform().rotation(), [&](engine::Object& copy) {
            ai = copy.getComponent<AI>();
            if (!ai) return;
            ai->NPCSpawnerComponent = this;
            if (huntPlayer) ai->huntPlayer = true;
            ai->spawned = true;
            ai->waypointGroup = waypointGroup;
            ai->walkOnPatrol = false;
            ai->standWatch = false;
            ai->firstWaypoint = firstWaypoint;
        });
    // A failed spawn leaves the time and the count alone, so the next update tries again.
    if (!npc) return;
    NPCInstance = npc;
    spawnTime = engine::Time::time();
    ++spawnedNpcAmt;
    if (!ai) return;
    Npcs.emplace_back(ai);
    ai->startRoutine(ai->SpawnNPC());
    const engine::Object* destination = nullptr;
    if (huntPlayer)
        destination = ai->playerObj.get();
    else if (waypointGroup)
        destination = waypointGroup->waypoint(firstWaypoint);
    if (destination) ai->GoToPosition(destination->transform().position(), true);
}

void NPCSpawner::UnregisterSpawnedNPC(AI& NpcAI) {
    const auto entry = std::find_if(Npcs.begin(), Npcs.end(), [&](const engine::Ref<AI>& npc) { return npc.get() == &NpcAI; });
    // A soldier reported twice is no longer in the list, so its death counts once.
    if (entry == Npcs.end()) return;
    Npcs.erase(entry);
    ::WaveManager* waves = WaveManager.get();
    if (!waves || !waves->enabled()) return;
    ++waves->killedNpcs;
    // NpcsToSpawn here is the manager's total over its spawners: with counts of 5 and 3, the
    // eighth kill starts the next wave.
    if (waves->killedNpcs >= waves->NpcsToSpawn) waves->restartWave();
}
