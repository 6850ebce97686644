#pragma once
// A headless world with the input layer and no device bindings: only the
// on-screen names the test sets move the controls, from the next frame on.
#include <gtest/gtest.h>

#include "engine/input/input_system.h"
#include "tests/support/headless_world.h"

namespace player_test {

class InputFixture : public ::testing::Test {
protected:
    InputFixture() { input.setBindings({}); }

    void frame(int count = 1) { headless.step(count); }

    testing_support::HeadlessWorld headless;
    engine::InputSystem input{headless.world()};
};

}  // namespace player_test
