#include "engine/content/object_builder.h"
#include "engine/content/template_store.h"
#include "engine/core/world.h"
#include "engine/log/log.h"

namespace engine {

namespace {

Object* spawnConfigured(const TemplateRef& source, Vector3 position, Quaternion rotation, Transform* parent,
                        const std::function<void(Object&)>& configure) {
    if (!source) {
        log::error("spawn: template '", source.path, "' is not loaded");
        return nullptr;
    }
    World& world = World::current();
    Scene& scene = parent ? parent->object().scene() : *world.activeScene();
    // The outer batch lets the root take its place before any hook of the copy runs.
    world.beginBatch();
    Object* root = buildObjects(source.data->blueprint(), scene, parent).front();
    root->transform().setPositionAndRotation(position, rotation);
    if (configure) configure(*root);
    world.endBatch();
    return root;
}

}  // namespace

Object* spawn(const TemplateRef& source, Vector3 position, Quaternion rotation, Transform* parent) {
    return spawnConfigured(source, position, rotation, parent, {});
}

Object* spawn(const TemplateRef& source, Vector3 position, Quaternion rotation,
              const std::function<void(Object&)>& configure) {
    return spawnConfigured(source, position, rotation, nullptr, configure);
}

Object* spawn(const TemplateRef& source) {
    if (!source) return spawn(source, {}, {});  // reports the empty reference
    const ObjectEntry& root = source.data->blueprint().objects.front();
    return spawn(source, root.position, root.rotation);
}

}  // namespace engine
