/*
 * Passes the control's press and release on as the held state of the virtual button named by
 * `button`.
 */
#include "engine/input/touch/touch_button.h"

#include "engine/input/input.h"

namespace engine {

void TouchButton::describe(TypeBuilder<TouchButton>& t) {
    t.inherit<TouchControl>().field("button", &TouchButton::button);
}

void TouchButton::pressed(const PointerEventData&) { Input::setVirtualButton(button, true); }
void TouchButton::released() { Input::setVirtualButton(button, false); }

}  // namespace engine
