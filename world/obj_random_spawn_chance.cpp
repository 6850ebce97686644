/*
 * Rolls once at start and, on a miss, destroys the whole object.
 */
#include "world/obj_random_spawn_chance.h"

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"

ENGINE_REGISTER_COMPONENT(ObjRandomSpawnChance);

void ObjRandomSpawnChance::describe(engine::TypeBuilder<ObjRandomSpawnChance>& t) {
    t.field("randomSpawnChance", &ObjRandomSpawnChance::randomSpawnChance);
}

void ObjRandomSpawnChance::onStart() {
    // At 0.25, a roll of 0.6 removes it; an equal roll keeps it.
    if (engine::Random::value() > randomSpawnChance) object().world().destroy(object());
}
