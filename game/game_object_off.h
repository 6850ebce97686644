#pragma once
// Switches its object off again a while after each time it is switched on, so a
// badge or notice can simply be switched on and forgotten.
#include "engine/core/component.h"
#include "engine/core/routine.h"

class GameObjectOff : public engine::Component {
public:
    static void describe(engine::TypeBuilder<GameObjectOff>& t);
    void onEnable() override;

    float Time = 1;  // game seconds

private:
    engine::Routine switchOffLater();
};
