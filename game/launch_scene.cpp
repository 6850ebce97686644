/*
 * Loads the scene named in its field when the component starts; an empty name only logs a warning
 * with the object's name, and no load begins.
 */
#include "game/launch_scene.h"

#include "engine/content/scenes.h"
#include "engine/core/object.h"
#include "engine/log/log.h"

void LaunchScene::describe(engine::TypeBuilder<LaunchScene>& t) { t.field("scene", &LaunchScene::scene, engine::FieldRule::scene()); }

void LaunchScene::onStart() {
    if (scene.empty()) {
        engine::log::warning("LaunchScene on '", object().name(), "' names no scene");
        return;
    }
    engine::loadScene(scene);
}

ENGINE_REGISTER_COMPONENT(LaunchScene);
