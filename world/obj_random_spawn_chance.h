#pragma once
// Makes a prop's presence a matter of chance: it is there in a share of the runs.
#include "engine/core/component.h"

class ObjRandomSpawnChance : public engine::Component {
public:
    static void describe(engine::TypeBuilder<ObjRandomSpawnChance>& t);
    void onStart() override;

    float randomSpawnChance = 1;  // 1: always there, 0: never
};
