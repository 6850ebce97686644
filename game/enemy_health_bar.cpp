/*
 * Passes health values on to a slider, and does nothing while none is assigned.
 */
#include "game/enemy_health_bar.h"

#include "engine/core/object.h"
#include "engine/ui/slider.h"

ENGINE_REGISTER_COMPONENT(EnemyHealthBar);

void EnemyHealthBar::describe(engine::TypeBuilder<EnemyHealthBar>& t) {
    t.field("slider", &EnemyHealthBar::slider)
        .operation("SetMaxHealth", &EnemyHealthBar::SetMaxHealth)
        .operation("SetHealth", &EnemyHealthBar::SetHealth);
}

// Leaves the bar full, so call it before SetHealth, whose value it would overwrite.
void EnemyHealthBar::SetMaxHealth(float health) {
    if (!slider) return;
    slider->maxValue = health;
    slider->setValue(health);
}

void EnemyHealthBar::SetHealth(float health) {
    if (slider) slider->setValue(health);
}
