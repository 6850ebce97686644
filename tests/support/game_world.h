#pragma once
// The headless world with every engine service the game runs on, in the game's
// own order: input, physics, navigation, the null renderer, the UI and the
// audio mix on the loopback device. Game behaviour tests start from here.
#include <memory>

#include "engine/audio/audio_system.h"
#include "engine/input/input_system.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"
#include "tests/support/headless_world.h"

namespace testing_support {

struct GameServices {
    explicit GameServices(engine::World& world);

    engine::InputSystem input;
    engine::PhysicsWorld physics;
    engine::NavigationWorld navigation;
    engine::Renderer renderer;
    engine::UiSystem ui;
    engine::AudioSystem audio;
};

class GameWorld : public HeadlessWorld {
public:
    explicit GameWorld(std::uint64_t seed = 1);
    ~GameWorld();

    GameServices& services() { return *services_; }
    engine::InputSystem& input() { return services_->input; }
    engine::PhysicsWorld& physics() { return services_->physics; }
    engine::NavigationWorld& navigation() { return services_->navigation; }
    engine::Renderer& renderer() { return services_->renderer; }
    engine::UiSystem& ui() { return services_->ui; }
    engine::AudioSystem& audio() { return services_->audio; }

    // A new world and new services on the same preference file.
    void restart();

private:
    std::unique_ptr<GameServices> services_;
};

}  // namespace testing_support
