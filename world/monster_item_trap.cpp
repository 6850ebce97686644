#include "world/monster_item_trap.h"

ENGINE_REGISTER_COMPONENT(MonsterItemTrap);

void MonsterItemTrap::describe(engine::TypeBuilder<MonsterItemTrap>& t) {
    t.field("npcsToTrigger", &MonsterItemTrap::npcsToTrigger).operation("ActivateObject", &MonsterItemTrap::ActivateObject);
}

void MonsterItemTrap::onStart() { setListActive(npcsToTrigger, false); }

void MonsterItemTrap::ActivateObject() { setListActive(npcsToTrigger, true); }
