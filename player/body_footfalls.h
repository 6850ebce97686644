#pragma once
// Sits on each animated part of the player's body (the third-person model, the
// first-person legs) and turns the footfall events of their gait clips into
// footsteps. Both parts run the same clips, so only the part of the current
// view steps: the model in third person, the legs in first.
#include "engine/core/component.h"

class BodyFootfalls : public engine::Component {
public:
    static void describe(engine::TypeBuilder<BodyFootfalls>& t);
    void FootstepSfx();
};
