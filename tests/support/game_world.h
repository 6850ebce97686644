#pragma once
// The headless world with every engine service the game runs on, built by the
// game's own service set in the game's order: input, physics, navigation, the
// null renderer, the UI and the audio mix on the loopback device. Game
// behaviour tests start from here.
#include <memory>

#include "app/fps/game_services.h"
#include "tests/support/headless_world.h"

namespace testing_support {

class GameWorld : public HeadlessWorld {
public:
    explicit GameWorld(std::uint64_t seed = 1);
    ~GameWorld();

    app::GameServices& services() { return *services_; }
    engine::InputSystem& input() { return services_->input; }
    engine::PhysicsWorld& physics() { return services_->physics; }
    engine::NavigationWorld& navigation() { return services_->navigation; }
    engine::Renderer& renderer() { return services_->renderer; }
    engine::UiSystem& ui() { return services_->ui; }
    engine::AudioSystem& audio() { return services_->audio; }

    // A new world and new services on the same preference file.
    void restart();

private:
    void startServices();

    std::unique_ptr<app::GameServices> services_;
};

}  // namespace testing_support
