/*
 * Sets up the shared level and a navigation service for it. Boxes are added first, then
 * sceneLoaded() triggers the build, so geometry added later needs a rebuild to count.
 */
#include "tests/engine/navigation/navigation_fixture.h"

#include <cmath>
#include <string>

#include "engine/core/object.h"
#include "engine/navigation/navmesh_source.h"

namespace nav_test {

NavigationTest::NavigationTest() : nav(std::make_unique<engine::NavigationWorld>(w.world())) {}

engine::Object& NavigationTest::addBox(std::string_view name, const engine::Vector3& centre,
                                       const engine::Vector3& size, bool walkable) {
    engine::Object& box = w.create(name);
    box.transform().setPosition(centre);
    auto* source = box.addComponent<engine::NavMeshSource>();
    source->setSize(size);
    source->setWalkable(walkable);
    return box;
}

void NavigationTest::buildLevel() {
    addBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
    addBox("Wall", kWallCentre, kWallSize);
    addBox("Island", {30, -0.5f, 0}, {6, 1, 6});
    sceneLoaded();
}

void NavigationTest::restartNavigation() {
    // The old service is destroyed first; assigning directly would construct the new one while the
    // old still existed.
    nav.reset();
    nav = std::make_unique<engine::NavigationWorld>(w.world());
}

void NavigationTest::sceneLoaded() { w.world().sceneLoaded(*w.world().activeScene()); }

// Height is ignored, and the comparison is strict, so a point exactly on a face, such as x = 0.5,
// is outside.
bool NavigationTest::insideWall(const engine::Vector3& p) {
    return std::fabs(p.x - kWallCentre.x) < kWallSize.x / 2 && std::fabs(p.z - kWallCentre.z) < kWallSize.z / 2;
}

}  // namespace nav_test
