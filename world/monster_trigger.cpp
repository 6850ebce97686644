#include "world/monster_trigger.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"

ENGINE_REGISTER_COMPONENT(MonsterTrigger);

void MonsterTrigger::describe(engine::TypeBuilder<MonsterTrigger>& t) {
    t.field("npcsToTrigger", &MonsterTrigger::npcsToTrigger);
}

void MonsterTrigger::onStart() { setListActive(npcsToTrigger, false); }

void MonsterTrigger::onTriggerEnter(engine::Collider& other) {
    // Removal waits for the frame's end: another of the player's colliders may enter in the same step.
    if (object().destroyPending() || !other.object().compareTag("Player")) return;
    setListActive(npcsToTrigger, true);
    object().world().destroy(object());
}
