#pragma once
// Detaches its object from its parent when it starts, keeping it where it stands: a
// part placed with a moving parent in the scene that must then stay put in the world.
#include "engine/core/component.h"

class ParentNull : public engine::Component {
public:
    void onStart() override;
};
