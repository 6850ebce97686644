/*
 * Joins strings into the JSON text of one scene object. The collider opens the component list,
 * which is why callers' component tails start with a comma. Nothing is escaped, so names must not
 * contain quotes.
 */
#include "tests/player/volumes/volume_scene.h"

namespace volume_test {

std::string vec(engine::Vector3 v) {
    return "[" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + "]";
}

std::string box(std::string_view name, engine::Vector3 position, engine::Vector3 size, bool trigger,
                std::string_view components, std::string_view extra) {
    std::string s = R"({"name": ")" + std::string(name) + R"(", "position": )" + vec(position);
    s += extra;
    s += R"(, "components": [{"type": "BoxCollider", "size": )" + vec(size) +
         (trigger ? R"(, "isTrigger": true})" : "}");
    s += components;
    s += "]}";
    return s;
}

}  // namespace volume_test
