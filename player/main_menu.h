#pragma once
// The in-game developer menu as the player's menu input sees it: whether it may be opened
// at all, and its enabled flag, which is the menu being shown. It starts closed.
#include "engine/core/component.h"

class MainMenu : public engine::Component {
public:
    static void describe(engine::TypeBuilder<MainMenu>& t);
    void onStart() override;

    bool useMainMenu = true;
};
