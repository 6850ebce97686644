#pragma once
// What one run plays (--mode, --level): read by the game for this session only, so the player's own
// saved choice of level stays as it was. Survival is the level controller's mode, not a saved key.
#include "app/fps/options.h"

namespace app {

// After the world exists and before the first scene loads.
void applyRunChoice(const Options& options);

}  // namespace app
