#pragma once
// The soldiers (or groups of them) a scripted trap keeps out of the level until it springs.
#include <vector>

#include "engine/core/ref.h"

namespace engine {
class Object;
}

using WakeList = std::vector<engine::Ref<engine::Object>>;

// Hides or shows every listed object still there.
void setListActive(const WakeList& objects, bool active);
