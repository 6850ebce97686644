/*
 * On start, looks up the scene named in the `ActiveScene` field and makes it active; a name that
 * isn't found changes nothing.
 */
#include "game/active_scene.h"

#include "engine/core/object.h"
#include "engine/core/world.h"

ENGINE_REGISTER_COMPONENT(activescene);

void activescene::describe(engine::TypeBuilder<activescene>& t) { t.field("ActiveScene", &activescene::ActiveScene); }

void activescene::onStart() {
    engine::World& world = object().world();
    if (engine::Scene* scene = world.findScene(ActiveScene)) world.setActiveScene(*scene);
}
