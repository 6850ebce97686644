#pragma once
#include <string>

#include "engine/core/ref.h"
#include "engine/input/touch/touch_control.h"
#include "engine/math/vector2.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// An on-screen stick: its own rectangle is the base, `knob` follows the finger.
// The deflection from the base's centre, -1..1 per axis (up positive) and at
// most 1 long, goes to two axis names as it is: dead zones are the game's.
class VirtualStick : public TouchControl {
public:
    static void describe(TypeBuilder<VirtualStick>& t);

    std::string horizontalAxis = "Joystick Move X";
    std::string verticalAxis = "Joystick Move Y";
    Ref<RectTransform> knob;
    float radius = 0;  // canvas units of full deflection; 0: half the base's smaller side

    Vector2 deflection() const { return deflection_; }

protected:
    void pressed(const PointerEventData& event) override;
    void dragged(const PointerEventData& event) override;
    void released() override;

private:
    void follow(Vector2 screenPosition);
    void set(Vector2 deflection);
    float pixelsPerUnit() const;
    float radiusPixels() const;

    Vector2 deflection_;
};

}  // namespace engine
