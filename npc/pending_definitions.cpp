// Branch-only placeholders so the tree links while the soldiers' parts are written; each
// goes when its real definition lands. Never merged to main.
#include "npc/ai.h"
#include "npc/npc_attack.h"
#include "npc/npc_spawner.h"

// Opens with the real routine's first wait, so it is seen running for a moment after it starts.
engine::Routine AI::SpawnNPC() { co_await engine::waitSeconds(0.1f); }
