/*
 * Invokes onClick on a pointer click, but only while the button is interactable.
 */
#include "engine/ui/button.h"

namespace engine {

void Button::describe(TypeBuilder<Button>& t) { t.inherit<Selectable>().field("onClick", &Button::onClick); }

void Button::onPointerClick(const PointerEventData&) {
    if (isInteractable()) onClick.invoke();
}

}  // namespace engine
