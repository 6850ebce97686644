// The main of every test program of the game: a by-name message or call that no class of
// the game or the engine handles fails the test that made it.
#include <gtest/gtest.h>

#include "tests/support/headless_world.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    testing_support::HeadlessWorld::failOnUnhandledNames = true;
    return RUN_ALL_TESTS();
}
