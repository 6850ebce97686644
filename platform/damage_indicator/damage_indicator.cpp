#include "platform/damage_indicator/damage_indicator.h"

#include "platform/damage_indicator/damage_indicator_hud.h"

namespace platform {

// Registered where the game reaches the indicator, so a scene can always place the HUD that installs it.
ENGINE_REGISTER_COMPONENT(DamageIndicatorHud);

namespace {
DamageIndicator* installed = nullptr;
}

DamageIndicator::~DamageIndicator() = default;

DamageIndicator* damageIndicator() { return installed; }

void setDamageIndicator(DamageIndicator* indicator) { installed = indicator; }

}  // namespace platform
