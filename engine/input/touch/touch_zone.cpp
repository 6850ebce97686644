/*
 * Sums the owning finger's drag deltas between updates and writes them out as two virtual axes
 * once per update.
 */
#include "engine/input/touch/touch_zone.h"

#include "engine/input/input.h"
#include "engine/ui/canvas.h"

namespace engine {

void TouchZone::describe(TypeBuilder<TouchZone>& t) {
    t.inherit<TouchControl>()
        .field("horizontalAxis", &TouchZone::horizontalAxis)
        .field("verticalAxis", &TouchZone::verticalAxis)
        .field("sensitivity", &TouchZone::sensitivity);
}

void TouchZone::dragged(const PointerEventData& event) { moved_ += event.delta; }

void TouchZone::released() {
    moved_ = {};
    write({});
}

void TouchZone::onUpdate() {
    TouchControl::onUpdate();
    // An idle zone leaves the axes alone, so it does not overwrite another control's value for the
    // same names with 0.
    if (!owned() && !written_) return;
    const Vector2 dp{Canvas::pixelsToDp(moved_.x), -Canvas::pixelsToDp(moved_.y)};
    write(dp * sensitivity);
    moved_ = {};
}

void TouchZone::write(Vector2 value) {
    Input::setVirtualAxis(horizontalAxis, value.x);
    Input::setVirtualAxis(verticalAxis, value.y);
    written_ = value != Vector2{};
}

}  // namespace engine
