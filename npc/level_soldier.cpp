/*
 * Spawns a soldier and sets its quota and patrol flags in the callback given to engine::spawn; an
 * object without an AI stays unmarked.
 */
#include "npc/level_soldier.h"

#include "engine/core/object.h"
#include "npc/ai.h"

namespace level_soldier {

engine::Object* spawn(const engine::TemplateRef& source, engine::Vector3 position, engine::Quaternion rotation) {
    return engine::spawn(source, position, rotation, [](engine::Object& soldier) {
        AI* ai = soldier.getComponent<AI>();
        if (!ai) return;
        ai->countsTowardQuota = true;
        ai->patrolNearestRoute = true;
    });
}

}  // namespace level_soldier
