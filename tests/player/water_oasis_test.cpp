// The oasis of the desert outpost: a see-through surface over a basin with a shallow
// edge to wade, deep enough in the middle to swim and dive, which soldiers walk
// around and never through.
#include <gtest/gtest.h>

#include <utility>

#include "engine/core/object.h"
#include "engine/navigation/navigation.h"
#include "engine/navigation/navigation_world.h"
#include "engine/physics/physics.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "player/volumes/water_zone.h"
#include "tests/support/game_world.h"

namespace water_test {
namespace {

using engine::Vector3;

class Oasis : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(world.loadScene("Env2"));
        world.step(1);
        engine::Object* water = world.find("Water");
        ASSERT_NE(water, nullptr);
        zone = water->getComponent<WaterZone>();
        ASSERT_NE(zone, nullptr);
        top = zone->waterTop();
    }

    // How far below the surface the bottom lies at (x, z).
    float depthAt(float x, float z) {
        engine::RaycastHit hit;
        EXPECT_TRUE(engine::Physics::raycast({x, top, z}, Vector3::down(), hit, 20, engine::kDefaultRaycastLayers,
                                             engine::QueryTriggers::Ignore));
        return top - hit.point.y;
    }

    testing_support::GameWorld world;
    WaterZone* zone = nullptr;
    float top = 0;
};

TEST_F(Oasis, ShallowAtTheEdgeDeepInTheMiddle) {
    const engine::Object& surface = *zone->waterPlaneTop;
    EXPECT_NEAR(surface.transform().position().y, top, 0.01f);
    EXPECT_TRUE(surface.getComponent<engine::MeshRenderer>()->drawnMaterial().transparent());

    struct Probe {
        const char* where;
        float x, z, shallowest, deepest;
    };
    // A standing player swims once the water reaches within 0.95 of the top of its 2 m capsule.
    const Probe probes[] = {{"beach", 29.5f, -32.5f, 0.1f, 0.5f},
                            {"wading shelf", 33, -30, 0.4f, 1.04f},
                            {"wading shelf", 37.5f, -26.5f, 0.4f, 1.04f},
                            {"middle", 37.5f, -32.5f, 3, 6}};
    for (const Probe& p : probes) {
        const float depth = depthAt(p.x, p.z);
        EXPECT_GE(depth, p.shallowest) << p.where;
        EXPECT_LE(depth, p.deepest) << p.where;
        EXPECT_TRUE(zone->contains({p.x, top - depth + 0.05f, p.z})) << p.where << ": the water reaches the bottom";
    }
}

TEST_F(Oasis, SoldiersNeverPathThroughDeepWater) {
    const engine::NavigationWorld& nav = world.navigation();
    ASSERT_TRUE(nav.hasMesh());
    // Round the basin from bank to bank: complete, and never lower than the shallow shelf.
    const Vector3 west{25, 0, -32.5f}, north{38, 0, -20}, south{30, 0, -42};
    for (const auto& [from, to] : {std::pair{west, north}, std::pair{west, south}, std::pair{north, south}}) {
        engine::NavPath path;
        ASSERT_TRUE(nav.calculatePath(from, to, path)) << to.x << ", " << to.z;
        for (const Vector3& corner : path.corners) EXPECT_GT(corner.y, top - 1.05f) << "a corner under swimming depth";
    }
    // The deep floor's polygons are an island: a walk there stops at the shallow edge, if it starts at all.
    const Vector3 deep{37.5f, top - depthAt(37.5f, -32.5f), -32.5f};
    engine::NavPath dive;
    nav.calculatePath(west, deep, dive);
    for (const Vector3& corner : dive.corners) EXPECT_GT(corner.y, top - 1.05f) << "a path into the deep water";
}

}  // namespace
}  // namespace water_test
