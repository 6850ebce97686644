#pragma once
// An ambush: the listed soldiers stay hidden until the player walks into this volume,
// then all appear at once and the trigger goes.
#include "engine/core/component.h"
#include "world/wake_list.h"

class MonsterTrigger : public engine::Component {
public:
    static void describe(engine::TypeBuilder<MonsterTrigger>& t);
    void onStart() override;
    void onTriggerEnter(engine::Collider& other) override;

    WakeList npcsToTrigger;
};
