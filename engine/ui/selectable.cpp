/*
 * Derives a control's tint from three flags: interactable, hovered and pressed. The pointer
 * handlers and the enable and disable hooks update their flag and then call applyTint, which works
 * the colour out afresh, so code that changes a flag has to call it too.
 */
#include "engine/ui/selectable.h"

#include "engine/core/object.h"

namespace engine {

void Selectable::describe(TypeBuilder<Selectable>& t) {
    t.field("interactable", &Selectable::interactable_)
        .field("targetGraphic", &Selectable::targetGraphic)
        .field("normalColor", &Selectable::normalColor)
        .field("highlightedColor", &Selectable::highlightedColor)
        .field("pressedColor", &Selectable::pressedColor)
        .field("disabledColor", &Selectable::disabledColor)
        .operation("SetInteractable", &Selectable::setInteractable);
}

void Selectable::setInteractable(bool interactable) {
    interactable_ = interactable;
    // Ends a press in progress, so switching the control back on does not show it as pressed. The
    // hover is kept and shows again.
    if (!interactable) pressed_ = false;
    applyTint();
}

Graphic* Selectable::target() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return object().getComponent<Graphic>();
}

void Selectable::applyTint() {
    Graphic* g = target();
    if (!g) return;
    // The order is the priority: a pressed control is usually hovered as well and must show the
    // pressed colour.
    if (!interactable_)
        g->setTint(disabledColor);
    else if (pressed_)
        g->setTint(pressedColor);
    else if (hovered_)
        g->setTint(highlightedColor);
    else
        g->setTint(normalColor);
}

void Selectable::onEnable() { applyTint(); }

void Selectable::onDisable() {
    // Pointer events go to enabled components, so the exit or up that would clear these flags may
    // not arrive.
    hovered_ = pressed_ = false;
    applyTint();
}

void Selectable::onPointerEnter(const PointerEventData&) {
    hovered_ = true;
    applyTint();
}

void Selectable::onPointerExit(const PointerEventData&) {
    hovered_ = false;
    applyTint();
}

void Selectable::onPointerDown(const PointerEventData&) {
    pressed_ = interactable_;
    applyTint();
}

void Selectable::onPointerUp(const PointerEventData&) {
    pressed_ = false;
    applyTint();
}

}  // namespace engine
