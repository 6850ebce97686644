#pragma once
// A player on a HUD in a headless world with physics, UI, input and a loopback
// audio device: the camera looks along +z from eye height, the HUD holds the
// read-out pairs, the pain image, the level fade, the crosshair and hit marker.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/physics/physics_world.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_system.h"
#include "player/fps_player.h"
#include "tests/player/input_fixture.h"

namespace player_test {

class PlayerFixture : public InputFixture {
protected:
    // `playerFields` and `extraObjects` are spliced into the scene text as they are.
    void load(std::string_view playerFields = "", std::string_view extraObjects = "");

    engine::Object& object(std::string_view name);
    template <class T>
    T& component(std::string_view name) {
        T* c = object(name).getComponent<T>();
        if (!c) throw std::runtime_error("no such component on " + std::string(name));
        return *c;
    }
    const std::string& text(std::string_view name);
    float imageAlpha(std::string_view name);

    // One frame with the button held or released, as a person would press it.
    void press(const char* button, double seconds);

    engine::PhysicsWorld physics{headless.world()};
    engine::Renderer renderer{headless.world(), engine::RenderBackend::Null};
    engine::UiSystem ui{headless.world()};
    engine::AudioSystem audio{headless.world(), engine::AudioOptions{.loopback = true}};
    FPSPlayer* player = nullptr;
};

}  // namespace player_test
