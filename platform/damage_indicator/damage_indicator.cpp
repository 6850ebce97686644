/*
 * Keeps the single pointer through which callers reach the installed indicator; it does not own
 * it.
 */
#include "platform/damage_indicator/damage_indicator.h"

namespace platform {
namespace {
DamageIndicator* installed = nullptr;
}

DamageIndicator::~DamageIndicator() = default;

DamageIndicator* damageIndicator() { return installed; }

void setDamageIndicator(DamageIndicator* indicator) { installed = indicator; }

}  // namespace platform
