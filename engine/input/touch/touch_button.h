#pragma once
#include <string>

#include "engine/input/touch/touch_control.h"

namespace engine {

// Holds a button name while the finger that pressed it stays down, wherever it slides.
class TouchButton : public TouchControl {
public:
    static void describe(TypeBuilder<TouchButton>& t);

    std::string button = "Fire";

protected:
    void pressed(const PointerEventData& event) override;
    void dragged(const PointerEventData&) override {}
    void released() override;
};

}  // namespace engine
