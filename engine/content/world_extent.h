#pragma once
// Objects placed or scaled beyond the world, through their whole parent chain: caught
// while reading, before the physics or the navigation bake meet them.
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/blueprint.h"

namespace engine {

// The largest world scale an object may reach on any axis.
inline constexpr float kMaxWorldScale = 1000;

void checkWorldExtent(const Blueprint& blueprint, std::string_view file, std::vector<std::string>& errors);

}  // namespace engine
