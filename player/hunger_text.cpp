/*
 * Each frame hands the hunger value, with its label, to the inherited show.
 */
#include "player/hunger_text.h"

ENGINE_REGISTER_COMPONENT(HungerText);

void HungerText::describe(engine::TypeBuilder<HungerText>& t) {
    t.inherit<ReadoutText>().field("hungerGui", &HungerText::hungerGui);
}

void HungerText::onUpdate() { show("Hunger : ", hungerGui); }
