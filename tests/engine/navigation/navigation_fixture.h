#pragma once
#include <memory>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/math/vector3.h"
#include "engine/navigation/navigation_world.h"
#include "tests/support/headless_world.h"

namespace nav_test {

// The test level: a 20 x 20 m floor (top at y = 0), a wall across x = 0 from z = -6 to 6,
// and a separate 6 x 6 m island centred on x = 30.
inline constexpr engine::Vector3 kWallCentre{0.0f, 1.5f, 0.0f};
inline constexpr engine::Vector3 kWallSize{1.0f, 3.0f, 12.0f};

class NavigationTest : public ::testing::Test {
protected:
    NavigationTest();

    engine::Object& addBox(std::string_view name, const engine::Vector3& centre, const engine::Vector3& size,
                           bool walkable = true);
    // The floor, the wall and the island, then the scene-loaded hook builds the mesh.
    void buildLevel();
    // Replaces the service, as a restart of the game would; the cache on disk stays.
    void restartNavigation();
    void sceneLoaded();
    static bool insideWall(const engine::Vector3& p);

    testing_support::HeadlessWorld w;
    std::unique_ptr<engine::NavigationWorld> nav;
};

}  // namespace nav_test
