#pragma once
// Switches its object off when an animation event (or a button) calls _le().
#include "engine/core/component.h"

class disableobject : public engine::Component {
public:
    static void describe(engine::TypeBuilder<disableobject>& t);
    void _le();
};
