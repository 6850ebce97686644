#pragma once
// Scene text for the volume tests: boxes and trigger volumes with components, laid into the movement
// fixture's level.
#include <string>
#include <string_view>

#include "engine/math/vector3.h"

namespace volume_test {

std::string vec(engine::Vector3 v);

// An object named `name` at `position` with a box of `size`; `components` (a JSON list tail, each entry with
// a leading comma) follow the box. `extra` adds object fields such as an id or a layer.
std::string box(std::string_view name, engine::Vector3 position, engine::Vector3 size, bool trigger,
                std::string_view components = "", std::string_view extra = "");

}  // namespace volume_test
