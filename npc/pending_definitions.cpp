// Branch-only placeholders so the tree links while the soldiers' parts are written; each
// goes when its real definition lands. Never merged to main.
#include "npc/ai.h"
#include "npc/npc_attack.h"
#include "npc/npc_spawner.h"

void NPCSpawner::UnregisterSpawnedNPC(AI& npc) { std::erase_if(Npcs, [&](const engine::Ref<AI>& e) { return e.get() == &npc; }); }
ENGINE_REGISTER_COMPONENT(NPCAttack);
void NPCAttack::describe(engine::TypeBuilder<NPCAttack>&) {}
void NPCAttack::onEnable() {}
void NPCAttack::onUpdate() {}
void NPCAttack::onLateUpdate() {}
void NPCAttack::Fire() { ++shotsFired; }
ENGINE_REGISTER_COMPONENT(NPCSpawner);
void NPCSpawner::describe(engine::TypeBuilder<NPCSpawner>&) {}
void NPCSpawner::onStart() {}
void NPCSpawner::onUpdate() {}
