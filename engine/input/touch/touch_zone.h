#pragma once
#include <string>

#include "engine/input/touch/touch_control.h"
#include "engine/math/vector2.h"

namespace engine {

// A screen area to look around in: the owning finger's movement each frame,
// in density-independent pixels x `sensitivity`, goes to two axis names (up
// positive), reading like mouse motion does; nothing moving reads 0.
class TouchZone : public TouchControl {
public:
    static void describe(TypeBuilder<TouchZone>& t);

    std::string horizontalAxis = "Mouse X";
    std::string verticalAxis = "Mouse Y";
    float sensitivity = 0.1f;

    void onUpdate() override;

protected:
    void pressed(const PointerEventData&) override {}
    void dragged(const PointerEventData& event) override;
    void released() override;

private:
    void write(Vector2 value);

    Vector2 moved_;         // pixels since the last update
    bool written_ = false;  // a non-zero value is out and must be taken back
};

}  // namespace engine
