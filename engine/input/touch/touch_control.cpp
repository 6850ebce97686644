/*
 * Ties an on-screen control to one finger: the first press while shown takes ownership, and only
 * that finger's drags and lift count. Lifting, hiding and disabling share one release path.
 */
#include "engine/input/touch/touch_control.h"

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/ui/graphic.h"

namespace engine {

void TouchControl::onPointerDown(const PointerEventData& event) {
    // The touch that shows the layout already works the control it lands on.
    setHidden(!Input::touchLayoutShown());
    if (owned() || hidden_) return;
    owner_ = event.pointerId;
    pressed(event);
}

void TouchControl::onDrag(const PointerEventData& event) {
    if (event.pointerId == owner_) dragged(event);
}

void TouchControl::onPointerUp(const PointerEventData& event) {
    if (event.pointerId == owner_) release();
}

void TouchControl::onUpdate() { setHidden(!Input::touchLayoutShown()); }

void TouchControl::onDisable() { release(); }

void TouchControl::release() {
    if (!owned()) return;
    // Cleared before the hook, so a released() that leads back here finds no owner and stops.
    owner_ = -1;
    released();
}

void TouchControl::setHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (hidden) release();
    // Fading leaves the component running, so onUpdate can bring the control back.
    for (Graphic* g : object().getComponentsInChildren<Graphic>(true)) g->setFade(hidden ? 0.0f : 1.0f);
}

}  // namespace engine
