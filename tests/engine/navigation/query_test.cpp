/*
 * Checks the three static navigation queries on the shared level: snapping a point to the mesh,
 * finding a path and casting a ray along the surface. Each test builds the level first, then
 * compares both the returned flag and the result structure. The table cases place points just
 * inside and well outside the reach of a query, and goals on the floor, on the separate island and
 * off the mesh.
 */
#include <string>

#include "engine/navigation/navigation.h"
#include "tests/engine/navigation/navigation_fixture.h"

namespace nav_test {
namespace {

using engine::NavHit;
using engine::NavPath;
using engine::NavPathStatus;
using engine::Vector3;

// A query point with its search reach; `expected` is ignored when no hit is due.
struct SampleCase {
    const char* name;
    Vector3 point;
    float maxDistance;
    bool hit;
    Vector3 expected;  // when hit
};

class SampleTest : public NavigationTest, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(SampleTest, snapsToTheNearestPointWithinReach) {
    const SampleCase& c = GetParam();
    buildLevel();
    NavHit hit;
    ASSERT_EQ(engine::Navigation::samplePosition(c.point, c.maxDistance, hit), c.hit);
    // The flag in the result must agree with the return value on a miss as well.
    EXPECT_EQ(hit.hit, c.hit);
    if (!c.hit) return;
    // Half a cell across and the detail mesh's error up and down.
    EXPECT_NEAR(hit.position.x, c.expected.x, 0.35f);
    EXPECT_NEAR(hit.position.y, c.expected.y, 0.25f);
    EXPECT_NEAR(hit.position.z, c.expected.z, 0.35f);
    // The reported distance is measured from the query point to the snapped position, height
    // included.
    EXPECT_NEAR(hit.distance, Vector3::distance(c.point, hit.position), 1e-4f);
}

// The mesh ends at 10 - 2 * 0.3 = 9.4, so x = 10.5 is 1.1 m away and within the reach of 2, while
// x = 15 is 5.6 m away and misses. Likewise a height of 1.5 is in reach and 5 is not.
INSTANTIATE_TEST_SUITE_P(Cases, SampleTest,
                         ::testing::Values(SampleCase{"aboveTheFloor", {2, 1.5f, 3}, 2.0f, true, {2, 0, 3}},
                                           SampleCase{"tooHighAbove", {2, 5, 3}, 2.0f, false, {}},
                                           // The edge keeps two 0.3 m cells clear for the 0.4 m build radius.
                                           SampleCase{"pastTheEdge", {10.5f, 0, 1}, 2.0f, true, {9.4f, 0, 1}},
                                           SampleCase{"farPastTheEdge", {15, 0, 1}, 2.0f, false, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A route to ask for and the status it should end with.
struct PathCase {
    const char* name;
    Vector3 from;
    Vector3 to;
    bool keepMainFloorOnly;
    NavPathStatus status;
};

class PathTest : public NavigationTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(PathTest, reportsWhetherTheGoalCanBeReached) {
    const PathCase& c = GetParam();
    buildLevel();
    // Dropping whatever is not connected to the main floor removes the island, which turns a goal
    // there from Partial into Invalid.
    if (c.keepMainFloorOnly) nav->keepConnectedTo({-5, 0, 0});
    NavPath path;
    // The call returns true only for a complete path; a partial one returns false but still fills
    // in corners.
    EXPECT_EQ(engine::Navigation::calculatePath(c.from, c.to, path), c.status == NavPathStatus::Complete);
    EXPECT_EQ(path.status, c.status);
    if (c.status == NavPathStatus::Invalid) {
        EXPECT_TRUE(path.corners.empty());
        return;
    }
    ASSERT_GE(path.corners.size(), 2u);
    EXPECT_LT(Vector3::distance(path.corners.front(), c.from), 0.5f);
    // Corners may lie beside the wall while the line between them cuts through it, so the middle
    // of each segment is tested.
    for (std::size_t i = 1; i < path.corners.size(); ++i)
        EXPECT_FALSE(insideWall(Vector3::lerp(path.corners[i - 1], path.corners[i], 0.5f)));
    // A partial path stops short of the goal, so its end is not compared.
    if (c.status == NavPathStatus::Complete) {
        EXPECT_LT(Vector3::distance(path.corners.back(), c.to), 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PathTest,
    ::testing::Values(PathCase{"aroundTheWall", {-5, 0, 0}, {5, 0, 0}, false, NavPathStatus::Complete},
                      PathCase{"toTheIsland", {-5, 0, 0}, {30, 0, 0}, false, NavPathStatus::Partial},
                      PathCase{"toTheDroppedIsland", {-5, 0, 0}, {30, 0, 0}, true, NavPathStatus::Invalid},
                      PathCase{"goalOffTheMesh", {-5, 0, 0}, {60, 0, 60}, false, NavPathStatus::Invalid},
                      PathCase{"startOffTheMesh", {-5, 20, 0}, {5, 0, 0}, false, NavPathStatus::Invalid}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavigationTest, raycastStopsAtTheWallAndPassesBesideIt) {
    buildLevel();
    NavHit hit;
    // A true result means the ray was blocked. It must stop before the wall's face at x = -0.5,
    // but no further back than x = -2.
    EXPECT_TRUE(engine::Navigation::raycast({-5, 0, 0}, {5, 0, 0}, hit));
    EXPECT_LT(hit.position.x, -kWallSize.x / 2);
    EXPECT_GT(hit.position.x, -2.0f);
    // At z = 8 the ray passes the wall's end at z = 6. The same `hit` is reused, so an unblocked
    // ray must overwrite it with the end point.
    EXPECT_FALSE(engine::Navigation::raycast({-5, 0, 8}, {5, 0, 8}, hit));
    EXPECT_NEAR(hit.position.x, 5.0f, 1e-3f);
}

}  // namespace
}  // namespace nav_test
