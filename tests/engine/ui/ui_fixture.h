#pragma once
// A headless world with input and UI services, as the app sets them up, and
// helpers that press and drag as a finger would.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/screen.h"
#include "engine/input/input_system.h"
#include "engine/ui/ui_system.h"
#include "tests/support/headless_world.h"

namespace ui_test {

class UiFixture : public ::testing::Test {
protected:
    UiFixture();

    // Builds scene text; a failure to load fails the test.
    void load(std::string_view json);
    engine::Object& object(std::string_view name);

    // Each phase lands in its own frame, as the platform delivers them.
    void down(engine::Vector2 p, int id = 0);
    void moveTo(engine::Vector2 p, int id = 0);
    void up(engine::Vector2 p, int id = 0);
    void tap(engine::Vector2 p, int id = 0);
    // The centre of an object's rectangle in screen pixels.
    engine::Vector2 centreOf(std::string_view name);

    testing_support::HeadlessWorld world;
    engine::InputSystem input{world.world()};
    engine::UiSystem ui{world.world()};
};

// The screen of another device for one test; the headless default comes back after.
struct ScopedScreen {
    ScopedScreen(int width, int height, float dpi = 160);
    ~ScopedScreen();
};

// Collects what UI test components saw, in order, across the objects of a test.
std::vector<std::string>& journal();

}  // namespace ui_test
