// Branch-only placeholders so the tree links while the soldiers' parts are written; each
// goes when its real definition lands. Never merged to main.
#include "npc/ai.h"
#include "npc/npc_attack.h"
#include "npc/npc_spawner.h"

ENGINE_REGISTER_COMPONENT(NPCAttack);
void NPCAttack::describe(engine::TypeBuilder<NPCAttack>&) {}
void NPCAttack::onEnable() {}
void NPCAttack::onUpdate() {}
void NPCAttack::onLateUpdate() {}
void NPCAttack::Fire() { ++shotsFired; }
