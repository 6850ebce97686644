#pragma once
// The camera talks to the aiming, inventory, weapon, weapon sway, world recentre
// and body components by their registered field names, so it works with whichever
// of them a scene has and skips whatever is missing.
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/component_type.h"
#include "engine/core/ref.h"

namespace engine {
class Object;
}

namespace camera_link {

// The first component registered as `typeName` on the object or below it.
engine::Component* findByType(engine::Object& root, std::string_view typeName);

// The field of that name when it holds a T; null when the component or the field is missing.
template <class T>
T* field(engine::Component* component, std::string_view name) {
    if (!component) return nullptr;
    const engine::FieldInfo* info = component->type().field(name);
    if (!info || info->codec->kind != engine::fieldCodec<T>().kind) return nullptr;
    return static_cast<T*>(info->address(*component));
}

template <class T>
T read(const engine::Ref<engine::Component>& component, std::string_view name, T fallback) {
    const T* value = field<T>(component.get(), name);
    return value ? *value : fallback;
}

template <class T>
void write(const engine::Ref<engine::Component>& component, std::string_view name, T value) {
    if (T* target = field<T>(component.get(), name)) *target = value;
}

}  // namespace camera_link
