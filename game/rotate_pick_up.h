#pragma once
// Spins a pickup about its local backward axis, which an upright pickup has pointing up.
#include "engine/core/component.h"

class RotatePickUp : public engine::Component {
public:
    static void describe(engine::TypeBuilder<RotatePickUp>& t);
    void onUpdate() override;

    float speed = 0.5f;  // degrees a frame
};
