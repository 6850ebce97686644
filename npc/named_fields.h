#pragma once
// Reaching a neighbour's setting through its class's field table, for neighbours that are
// known to this code only as components (the player's weapon, health bars, arrows).
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/field.h"

// The component's field of that name when it has exactly the type T; null otherwise.
template <class T>
T* namedField(engine::Component& component, std::string_view name) {
    const engine::FieldInfo* field = component.type().field(name);
    if (!field || field->codec != &engine::fieldCodec<T>()) return nullptr;
    return static_cast<T*>(field->address(component));
}
