#pragma once
// Turns its object half a degree a frame about its local forward axis (a fan, a wheel).
#include "engine/core/component.h"

class RotateScript : public engine::Component {
public:
    static constexpr float kDegreesPerFrame = 0.5f;
    void onUpdate() override;
};
