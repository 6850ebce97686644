/*
 * Forwards scene requests from game code to the SceneManager registered with the current world.
 * Without one, the request is dropped with an error in the log.
 */
#include "engine/content/scenes.h"

#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {
namespace {

SceneManager* manager(const std::string& sceneName) {
    SceneManager* found = World::current().subsystem<SceneManager>();
    if (!found) log::error("scene '", sceneName, "' not loaded: the world has no scene manager");
    return found;
}

}  // namespace

void loadScene(std::string name, LoadMode mode) {
    if (SceneManager* m = manager(name)) m->loadScene(std::move(name), mode);
}

AsyncLoad loadSceneAsync(std::string name, LoadMode mode) {
    SceneManager* m = manager(name);
    // The default handle returned without a manager stays at progress 0, neither done nor failed.
    return m ? m->loadSceneAsync(std::move(name), mode) : AsyncLoad();
}

const std::string& activeSceneName() { return World::current().activeScene()->name(); }

}  // namespace engine
