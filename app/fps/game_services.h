#pragma once
// Every engine service the game runs on, created in one place and in frame
// order: the World calls services in the order they were added, so input comes
// first, then physics and navigation, then the renderer (the UI after it).
#include "engine/input/input_system.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderer.h"

namespace app {

struct GameServices {
    // OpenGL needs the window's context current; headless runs use the null renderer.
    GameServices(engine::World& world, engine::RenderBackend backend);

    // Members are built in this order and torn down in reverse.
    engine::InputSystem input;  // first: every other service reads this frame's input
    engine::PhysicsWorld physics;
    engine::NavigationWorld navigation;
    engine::Renderer renderer;
};

}  // namespace app
