#pragma once
// An item that is bait: using it brings out the listed soldiers, hidden until then.
#include "engine/core/component.h"
#include "world/wake_list.h"

class MonsterItemTrap : public engine::Component {
public:
    static void describe(engine::TypeBuilder<MonsterItemTrap>& t);
    void onStart() override;
    void ActivateObject();

    WakeList npcsToTrigger;
};
