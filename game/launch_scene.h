#pragma once
// Sends the start-up scene on to the game's first real scene once everything in it
// has started, so what the start-up scene keeps across loads is in place first.
#include <string>

#include "engine/core/component.h"

class LaunchScene : public engine::Component {
public:
    static void describe(engine::TypeBuilder<LaunchScene>& t);
    void onStart() override;

    std::string scene;
};
