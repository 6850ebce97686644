/*
 * Registers the component and clears its enabled flag when it starts.
 */
#include "player/main_menu.h"

ENGINE_REGISTER_COMPONENT(MainMenu);

void MainMenu::describe(engine::TypeBuilder<MainMenu>& t) { t.field("useMainMenu", &MainMenu::useMainMenu); }

void MainMenu::onStart() { setEnabled(false); }
