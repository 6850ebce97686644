#pragma once
// Makes soldiers from a template at a steady rate up to a number alive at once, optionally
// up to a total; a general wave manager drives its figures wave by wave.
#include <vector>

#include "engine/content/template_store.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"

class AI;
class WaveManager;
class WaypointGroup;

class NPCSpawner : public engine::Component {
public:
    static void describe(engine::TypeBuilder<NPCSpawner>& t);
    void onStart() override;
    void onUpdate() override;

    // Makes one soldier from NPCPrefab (the argument is not used).
    void Spawn(const engine::TemplateRef& NpcPrefab);
    // One of this spawner's soldiers died.
    void UnregisterSpawnedNPC(AI& NpcAI);

    engine::Ref<::WaveManager> WaveManager;
    engine::TemplateRef NPCPrefab;
    float spawnDelay = 30;
    float spawnTime = -1024;
    engine::Ref<engine::Object> NPCInstance;
    std::vector<engine::Ref<AI>> Npcs;
    engine::Ref<WaypointGroup> waypointGroup;
    int firstWaypoint = 1;
    bool unlimitedSpawning = true;
    bool huntPlayer = false;
    int maxActiveNpcs = 3;
    int NpcsToSpawn = 5;
    int spawnedNpcAmt = 0;
    bool pauseSpawning = false;
};
