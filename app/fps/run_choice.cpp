/*
 * Puts the mode and level picked on the command line where the game reads them, leaving either one
 * untouched when its option was not given.
 */
#include "app/fps/run_choice.h"

#include <cstdint>

#include "engine/core/world.h"
#include "engine/prefs/preferences.h"
#include "game/main_menu_controller.h"
#include "state/pref_keys.h"

namespace app {

void applyRunChoice(const Options& options) {
    if (options.mode)
        MainMenuController::ModeNo = *options.mode == Options::Mode::Survival ? MainMenuController::kSurvivalMode : 0;
    if (options.level)
        engine::World::current().prefs().overrideForSession(pref::CurrentLevel.name, std::int32_t{*options.level});
}

}  // namespace app
