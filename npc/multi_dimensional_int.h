#pragma once
// One wave of the general wave manager; column i belongs to the manager's spawner i.
#include <vector>

#include "engine/core/field.h"

struct MultiDimensionalInt {
    static void describe(engine::RecordBuilder<MultiDimensionalInt>& r) {
        r.field("NpcCounts", &MultiDimensionalInt::NpcCounts)
            .field("NpcLoads", &MultiDimensionalInt::NpcLoads)
            .field("NpcDelay", &MultiDimensionalInt::NpcDelay)
            .field("NpcTypes", &MultiDimensionalInt::NpcTypes);
    }

    std::vector<int> NpcCounts;             // soldiers to spawn
    std::vector<int> NpcLoads;              // most alive at once
    std::vector<float> NpcDelay;            // seconds between spawns
    std::vector<engine::TemplateRef> NpcTypes;
};
