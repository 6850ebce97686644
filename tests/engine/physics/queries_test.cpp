/*
 * Checks what rays, swept shapes and overlap tests find, and in which order. Most tests use one
 * row of boxes along +X and vary the layer mask, the trigger setting, the start and the length.
 * Single casts must return the nearest collider those filters accept; queries that return several
 * must sort them by distance, and by creation order where distances are equal. Expected distances
 * follow from the near faces of the boxes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "tests/engine/physics/physics_scene.h"

namespace {

using namespace engine;
using namespace physics_testing;

// Along +X from the origin at height 1: a trigger, a box on the "ignore rays" layer, a wall,
// and a box on layer 8 behind it. Each is 1 m thick; their near faces are at 1.5, 2.5, 4.5, 7.5.
struct LineUp : PhysicsScene {
    LineUp() {
        box("Trigger", {2, 1, 0}, {1, 1, 1}).getComponent<Collider>()->setIsTrigger(true);
        box("NoRays", {3, 1, 0}, {1, 1, 1}, kIgnoreRaycastLayer);
        box("Wall", {5, 1, 0}, {1, 3, 3});
        box("Far", {8, 1, 0}, {1, 3, 3}, 8);
        // One step is run so that the simulation has taken in the boxes before a test queries
        // them.
        headless.step();
    }
};

enum class Cast { Ray, Line, Sphere, Capsule };

struct CastCase {
    const char* name;
    Cast cast;
    Vector3 origin;
    float maxDistance;
    // Bit n accepts layer n, so 1 << 8 finds only the box on layer 8.
    int mask;
    QueryTriggers triggers;
    const char* expected;  // null: no hit
    // How far the cast shape travels before it touches, not the distance to the face: a sphere of
    // radius 0.25 meets the wall at 4.5 after 4.25 m.
    float distance;
};

constexpr QueryTriggers kGlobal = QueryTriggers::UseGlobal;
constexpr QueryTriggers kNoTriggers = QueryTriggers::Ignore;

// A collider that holds the start is passed over: from x = 5, inside the wall, a ray goes on to
// the far box at 7.5 after 2.5 m, and a 0.25 m sphere after 2.25 m. The two misses end just before
// a face: 4 is short of 4.5, and 7 is short of 7.5.
const CastCase kCases[] = {
    {"ray hits triggers by default", Cast::Ray, {0, 1, 0}, 100, kDefaultRaycastLayers, kGlobal, "Trigger", 1.5f},
    {"ray skips triggers and the ignore layer", Cast::Ray, {0, 1, 0}, 100, kDefaultRaycastLayers, kNoTriggers,
     "Wall", 4.5f},
    {"all layers include the ignore layer", Cast::Ray, {0, 1, 0}, 100, kAllLayers, kNoTriggers, "NoRays", 2.5f},
    {"mask of one layer", Cast::Ray, {0, 1, 0}, 100, 1 << 8, kGlobal, "Far", 7.5f},
    {"ray starting inside the wall", Cast::Ray, {5, 1, 0}, 100, kDefaultRaycastLayers, kNoTriggers, "Far", 2.5f},
    {"too short", Cast::Ray, {0, 1, 0}, 4, kDefaultRaycastLayers, kNoTriggers, nullptr, 0},
    {"line cast ends before the far box", Cast::Line, {0, 1, 0}, 7, 1 << 8, kGlobal, nullptr, 0},
    {"sphere cast stops at its radius", Cast::Sphere, {0, 1, 0}, 100, kDefaultRaycastLayers, kNoTriggers, "Wall",
     4.25f},
    {"sphere cast overlapping at the start skips that collider", Cast::Sphere, {5, 1, 0}, 100,
     kDefaultRaycastLayers, kNoTriggers, "Far", 2.25f},
    {"capsule cast", Cast::Capsule, {0, 1, 0}, 100, kDefaultRaycastLayers, kNoTriggers, "Wall", 4.25f},
    {"capsule cast with triggers", Cast::Capsule, {0, 1, 0}, 100, kDefaultRaycastLayers, kGlobal, "Trigger", 1.25f},
};

class Casts : public testing::TestWithParam<CastCase> {};

TEST_P(Casts, FindTheNearestAcceptedCollider) {
    const CastCase& c = GetParam();
    LineUp s;
    RaycastHit hit;
    const Vector3 dir = Vector3::right();
    bool found = false;
    switch (c.cast) {
        case Cast::Ray: found = Physics::raycast(c.origin, dir, hit, c.maxDistance, c.mask, c.triggers); break;
        // A line cast takes an end point instead of a direction and a length, so the end is worked
        // out from the case's length.
        case Cast::Line: found = Physics::linecast(c.origin, c.origin + dir * c.maxDistance, hit, c.mask, c.triggers); break;
        case Cast::Sphere:
            found = Physics::sphereCast(c.origin, 0.25f, dir, hit, c.maxDistance, c.mask, c.triggers);
            break;
        case Cast::Capsule:
            // The two points are the centres of the capsule's round ends. With the radius it
            // reaches 0.55 m above and below the origin, but only 0.25 m forwards, so it travels
            // as far as the sphere.
            found = Physics::capsuleCast(c.origin - Vector3{0, 0.3f, 0}, c.origin + Vector3{0, 0.3f, 0}, 0.25f, dir,
                                         hit, c.maxDistance, c.mask, c.triggers);
            break;
    }
    ASSERT_EQ(found, c.expected != nullptr);
    // A miss that was expected leaves no hit to look at.
    if (!found) return;
    ASSERT_NE(hit.object(), nullptr);
    EXPECT_EQ(hit.object()->name(), c.expected);
    EXPECT_NEAR(hit.distance, c.distance, 0.03f);
    // The boxes are struck on the face towards the start, whose normal points back along the cast.
    EXPECT_NEAR(hit.normal.x, -1.0f, 0.01f);
    // Only a ray's contact point lies exactly at the travelled distance; for a sphere or capsule
    // it is a radius further on.
    if (c.cast == Cast::Ray) {
        EXPECT_NEAR(hit.point.x, c.origin.x + c.distance, 0.03f);
    }
}

INSTANTIATE_TEST_SUITE_P(Physics, Casts, testing::ValuesIn(kCases), [](const auto& info) {
    std::string n = info.param.name;
    // GoogleTest accepts only letters, digits and underscores in these names. The case names must
    // still differ after the replacement.
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

// Keeps the order of the results, so that comparing names also checks the sorting.
std::vector<std::string> names(const std::vector<RaycastHit>& hits) {
    std::vector<std::string> out;
    for (const auto& h : hits) out.push_back(h.object()->name());
    return out;
}

std::vector<std::string> names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> out;
    for (const Collider* c : colliders) out.push_back(c->object().name());
    return out;
}

TEST(Casts, RaycastAllIsSortedByDistance) {
    LineUp s;
    std::vector<RaycastHit> hits;
    Physics::raycastAll({0, 1, 0}, Vector3::right(), hits, 100, kAllLayers);
    EXPECT_EQ(names(hits), (std::vector<std::string>{"Trigger", "NoRays", "Wall", "Far"}));
    // The same buffer again: the earlier hits are gone.
    Physics::raycastAll({0, 1, 0}, Vector3::right(), hits, 100, kDefaultRaycastLayers, kNoTriggers);
    EXPECT_EQ(names(hits), (std::vector<std::string>{"Wall", "Far"}));
}

struct OverlapCase {
    int mask;
    QueryTriggers triggers;
    std::vector<std::string> expected;
};

TEST(Casts, OverlapSphereSortsByDistanceWithMasksAndTriggers) {
    LineUp s;
    // The sphere around x = 0.5 reaches to x = 5. The near faces are 1, 2 and 4 m away, while the
    // far box is 7 m away, so the mask for its layer alone finds nothing.
    const OverlapCase cases[] = {
        {kAllLayers, kGlobal, {"Trigger", "NoRays", "Wall"}},
        {kAllLayers, kNoTriggers, {"NoRays", "Wall"}},
        {kDefaultRaycastLayers, kNoTriggers, {"Wall"}},
        {1 << 8, kGlobal, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.expected));
        EXPECT_EQ(names(Physics::overlapSphere({0.5f, 1, 0}, 4.5f, c.mask, c.triggers)), c.expected);
        // The yes-or-no form must agree with the list for the same filters.
        EXPECT_EQ(Physics::checkSphere({0.5f, 1, 0}, 4.5f, c.mask, c.triggers), !c.expected.empty());
    }
    // At x = 4.2 the capsule reaches to 4.7, past the wall's face at 4.5. At 6.4 it spans 5.9 to
    // 6.9, in the gap between the wall's back at 5.5 and the far box at 7.5.
    EXPECT_TRUE(Physics::checkCapsule({4.2f, -1, 0}, {4.2f, 3, 0}, 0.5f));
    EXPECT_FALSE(Physics::checkCapsule({6.4f, -1, 0}, {6.4f, 3, 0}, 0.5f));
}

// Boxes stacked on one spot are all equally near. Some are made again after others went, so
// that memory order and creation order disagree; results must follow the creation order.
TEST(Casts, EqualDistancesComeInCreationOrder) {
    PhysicsScene s;
    std::vector<Object*> first;
    for (int i = 0; i < 6; ++i) first.push_back(&s.box("Old" + std::to_string(i), {3, 1, 0}, {1, 1, 1}));
    s.headless.step();
    for (int i = 0; i < 3; ++i) s.headless.world().destroyImmediate(*first[i]);
    for (int i = 0; i < 3; ++i) s.box("New" + std::to_string(i), {3, 1, 0}, {1, 1, 1});
    s.headless.step();

    const std::vector<std::string> expected{"Old3", "Old4", "Old5", "New0", "New1", "New2"};
    // The shared near face is at x = 2.5, within the radius of 3 and at the same distance for all
    // six boxes, so only the tie rule decides the order.
    EXPECT_EQ(names(Physics::overlapSphere({0, 1, 0}, 3)), expected);
    std::vector<RaycastHit> hits;
    Physics::raycastAll({0, 1, 0}, Vector3::right(), hits, 10);
    EXPECT_EQ(names(hits), expected);
}

TEST(Casts, GlobalTriggerSettingAppliesWhenAsked) {
    LineUp s;
    RaycastHit hit;
    Physics::setQueriesHitTriggers(false);
    // No trigger setting is passed, so the call falls back to the global one and goes through the
    // trigger to the wall.
    ASSERT_TRUE(Physics::raycast({0, 1, 0}, Vector3::right(), hit));
    EXPECT_EQ(hit.object()->name(), "Wall");
    // An explicit setting wins over the global one, which is still off here.
    ASSERT_TRUE(Physics::raycast({0, 1, 0}, Vector3::right(), hit, 100, kDefaultRaycastLayers, QueryTriggers::Collide));
    EXPECT_EQ(hit.object()->name(), "Trigger");
}

}  // namespace
