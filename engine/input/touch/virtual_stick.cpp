/*
 * Turns the owning finger's position into a deflection and publishes it. Press and drag go through
 * follow() and release goes straight to set(), so the axes, the knob and deflection_ change
 * together.
 */
#include "engine/input/touch/virtual_stick.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"

namespace engine {

void VirtualStick::describe(TypeBuilder<VirtualStick>& t) {
    t.inherit<TouchControl>()
        .field("horizontalAxis", &VirtualStick::horizontalAxis)
        .field("verticalAxis", &VirtualStick::verticalAxis)
        .field("knob", &VirtualStick::knob)
        .field("radius", &VirtualStick::radius);
}

void VirtualStick::pressed(const PointerEventData& event) { follow(event.position); }
void VirtualStick::dragged(const PointerEventData& event) { follow(event.position); }
void VirtualStick::released() { set({}); }

float VirtualStick::pixelsPerUnit() const {
    auto* base = object().getComponent<RectTransform>();
    const Canvas* canvas = base ? base->canvas() : nullptr;
    return canvas ? canvas->scale() : 1.0f;
}

float VirtualStick::radiusPixels() const {
    if (radius > 0) return radius * pixelsPerUnit();
    auto* base = object().getComponent<RectTransform>();
    if (!base) return 0;
    const UiRect r = base->screenRect();
    // A base of 200 by 120 pixels gives a radius of 60.
    return std::min(r.width, r.height) / 2;
}

void VirtualStick::follow(Vector2 p) {
    auto* base = object().getComponent<RectTransform>();
    const float pixels = radiusPixels();
    // Without a usable radius the last deflection stands, and the divisions below are avoided.
    if (!base || pixels <= 0) return;
    const Vector2 centre = base->screenRect().center();
    // Screen y grows downwards; a stick pushed up reads positive.
    Vector2 d{(p.x - centre.x) / pixels, (centre.y - p.y) / pixels};
    // Past the rim only the direction counts: (3, 4) becomes (0.6, 0.8).
    if (d.sqrMagnitude() > 1) d = d.normalized();
    set(d);
}

void VirtualStick::set(Vector2 d) {
    deflection_ = d;
    Input::setVirtualAxis(horizontalAxis, d.x);
    Input::setVirtualAxis(verticalAxis, d.y);
    // The knob is placed in canvas units: a 100 pixel radius at scale 2 and a deflection of 0.5
    // move it by 25.
    if (RectTransform* k = knob.get()) k->anchoredPosition = d * (radiusPixels() / pixelsPerUnit());
}

}  // namespace engine
