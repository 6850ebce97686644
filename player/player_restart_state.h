#pragma once
// What the controls need to know of the player component: while it restarts the
// level, the controls freeze. The player component derives from this class.
#include "engine/core/component.h"

class PlayerRestartState : public engine::Component {
public:
    bool restarting = false;
};
