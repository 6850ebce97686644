#pragma once
// Every engine service the game runs on, created in one place and in frame
// order: the World calls services in the order they were added, so input comes
// first, then physics and navigation, then the renderer, the UI over it, and
// the audio mix last.
#include "app/fps/options.h"
#include "engine/audio/audio_system.h"
#include "engine/input/input_system.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"

namespace app {

struct GameServices {
    // Windowed runs draw with OpenGL (the window's context must be current) and play
    // on the sound device; headless runs use the null renderer and mix on the loopback device.
    GameServices(engine::World& world, const Options& options);

    // Members are built in this order and torn down in reverse.
    engine::InputSystem input;  // first: every other service reads this frame's input
    engine::PhysicsWorld physics;
    engine::NavigationWorld navigation;
    engine::Renderer renderer;
    engine::UiSystem ui;
    engine::AudioSystem audio;
};

// Types that only scenes name (the touch controls) are registered before any content is read.
void registerContentTypes();

}  // namespace app
