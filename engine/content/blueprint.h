#pragma once
// A content file after checking: every value converted and every reference
// resolved to an index, so building it can no longer fail.
#include <cstddef>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

class Object;

// Writes one field value; references index into `objects`, the objects built
// for the entry's file (for an inlined template, that template's copy).
using FieldSetter = std::function<void(void* field, std::span<Object* const> objects)>;

struct FieldValue {
    const FieldInfo* field;
    FieldSetter set;
    std::size_t referenceBase = 0;  // where the indices of the file it was read in start in the built objects
};

struct ComponentEntry {
    const ComponentType* type;
    bool enabled = true;
    std::vector<FieldValue> values = {};  // only those the file sets
};

struct ObjectEntry {
    static constexpr std::size_t noParent = static_cast<std::size_t>(-1);

    std::string name = "Object";
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::one();
    std::size_t parent = noParent;  // always an earlier entry
    std::vector<ComponentEntry> components;
};

struct Blueprint {
    std::vector<ObjectEntry> objects;  // parents before their children, in file order
    // The file's object ids, so a copy made from it can be overridden by them.
    std::map<std::string, std::size_t, std::less<>> ids;
};

}  // namespace engine
