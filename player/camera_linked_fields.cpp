/*
 * Searches an object tree depth-first for a component by its exact registered type name, testing
 * an object's own components before its children's, and gives null without a match.
 */
#include "player/camera_linked_fields.h"

#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace camera_link {

engine::Component* findByType(engine::Object& root, std::string_view typeName) {
    for (const auto& component : root.components())
        if (component->type().name == typeName) return component.get();
    for (engine::Transform* child : root.transform().children())
        if (engine::Component* found = findByType(child->object(), typeName)) return found;
    return nullptr;
}

}  // namespace camera_link
