#pragma once
// Drag to spin a displayed model about the vertical: it turns with the pointer's sideways
// motion while held and, let go, keeps turning the same way at a gentle steady pace.
#include "engine/core/component.h"

class PataBhuttaGolGol : public engine::Component {
public:
    static constexpr float kRestingTurn = 0.5f;  // degrees a frame once let go
    static constexpr float kEaseStep = 0.05f;    // per frame toward the resting turn
    // Pointer motion in the units the look reads the mouse in: a tenth of its sideways travel.
    static constexpr float kMotionScale = 0.1f;

    static void describe(engine::TypeBuilder<PataBhuttaGolGol>& t);
    void onUpdate() override;

    float f_lastX = 0;
    float f_difX = 0.5f;
    int i_direction = 1;
};
