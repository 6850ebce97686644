// Branch-only placeholders so the tree links while the soldiers' parts are written; each
// goes when its real definition lands. Never merged to main.
#include "npc/ai.h"
#include "npc/npc_attack.h"
#include "npc/npc_spawner.h"

void NPCSpawner::UnregisterSpawnedNPC(AI&) {}
