#include "engine/content/object_builder.h"

#include <span>

#include "engine/core/world.h"

namespace engine {

std::vector<Object*> buildObjects(const Blueprint& blueprint, Scene& scene, Transform* parent) {
    World& world = World::current();
    world.beginBatch();
    std::vector<Object*> objects;
    objects.reserve(blueprint.objects.size());
    for (const ObjectEntry& entry : blueprint.objects) {
        Object& o = world.createObject(entry.name, &scene);
        o.setTag(entry.tag);
        o.setLayer(entry.layer);
        o.setActive(entry.active);
        Transform& t = o.transform();
        t.setParent(entry.parent == ObjectEntry::noParent ? parent : &objects[entry.parent]->transform(), false);
        t.setLocalPosition(entry.position);
        t.setLocalRotation(entry.rotation);
        t.setLocalScale(entry.scale);
        for (const ComponentEntry& c : entry.components) o.addComponent(*c.type, c.type->create());
        objects.push_back(&o);
    }
    // Fields last: references may point at any object of the blueprint, earlier or later.
    std::span<Object* const> all(objects);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const ObjectEntry& entry = blueprint.objects[i];
        const auto& components = objects[i]->components();
        for (std::size_t c = 0; c < entry.components.size(); ++c) {
            Component& component = *components[c];
            for (const FieldValue& value : entry.components[c].values)
                value.set(value.field->address(component), all.subspan(value.referenceBase));
            component.setEnabled(entry.components[c].enabled);
        }
    }
    world.endBatch();
    return objects;
}

}  // namespace engine
