/*
 * Shows the ammunition counts in the Text on the same object, which is looked up once at creation.
 */
#include "weapons/ammo_text.h"

#include <string>

#include "engine/core/object.h"
#include "engine/ui/text.h"

ENGINE_REGISTER_COMPONENT(AmmoText);

void AmmoText::describe(engine::TypeBuilder<AmmoText>& t) {
    t.field("showMags", &AmmoText::showMags).field("textColor", &AmmoText::textColor);
}

void AmmoText::onCreate() {
    uiTextComponent = object().getComponent<engine::Text>();
    if (uiTextComponent) uiTextComponent->color = textColor;
}

void AmmoText::onUpdate() {
    // Both old values start at -512, so a first count of 0 is still written. Changing showMags
    // alone shows only at the next count change.
    if (ammoGui == oldAmmo && ammoGui2 == oldAmmo2) return;
    if (uiTextComponent)
        uiTextComponent->text = showMags ? std::to_string(ammoGui) + " / " + std::to_string(ammoGui2)
                                         : std::to_string(ammoGui2);
    oldAmmo = ammoGui;
    oldAmmo2 = ammoGui2;
}
