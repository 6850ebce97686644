/*
 * Defines the menu's shared statics; ModeNo starts on story map 1.
 */
#include "game/main_menu_controller.h"

engine::ProcessStatic<int> MainMenuController::ModeNo{0};
engine::ProcessStatic<engine::Ref<MainMenuController>> MainMenuController::Instance;
