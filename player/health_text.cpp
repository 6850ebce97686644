/*
 * Each frame hands the health value to the inherited show.
 */
#include "player/health_text.h"

ENGINE_REGISTER_COMPONENT(HealthText);

void HealthText::describe(engine::TypeBuilder<HealthText>& t) {
    t.inherit<ReadoutText>()
        .field("healthGui", &HealthText::healthGui)
        .field("showNegativeHP", &HealthText::showNegativeHP);
}

// With showNegativeHP off, -12 reads 0; with it on, -12 stays.
void HealthText::onUpdate() { show("", healthGui < 0 && !showNegativeHP ? 0 : healthGui); }
