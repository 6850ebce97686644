#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/name.h"

namespace engine {

// Lets a component name a bad state, clip or parameter once rather than on every frame.
class ReportOnce {
public:
    bool first(Name name) {
        if (std::find(seen_.begin(), seen_.end(), name.id()) != seen_.end()) return false;
        seen_.push_back(name.id());
        return true;
    }

private:
    std::vector<std::uint32_t> seen_;
};

}  // namespace engine
