/*
 * Checks which trigger events are sent when bodies enter, cross, leave or vanish from a trigger
 * volume. Recorders are attached before time advances, and their merged event sequences are
 * compared with the expected ones. The table sends a sphere past a cube and reads both sides'
 * logs; the later tests watch only the zone's own log.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/physics_scene.h"

namespace {

using namespace engine;
using namespace physics_testing;

struct PassCase {
    const char* name;
    Vector3 start;
    bool kinematic;
    std::vector<std::string> triggerSees;
    std::vector<std::string> moverSees;
};

const std::vector<std::string> kThrough = {"trigger enter Mover", "trigger stay Mover", "trigger exit Mover"};
const std::vector<std::string> kThroughMover = {"trigger enter Zone", "trigger stay Zone", "trigger exit Zone"};

// A sphere of radius 0.5 crosses a 2 m trigger cube along X. At y = z = 1.4 its bounding box
// overlaps the cube's but the shapes stay 7 cm apart.
const PassCase kCases[] = {
    {"dynamic body passes through", {-4, 0, 0}, false, kThrough, kThroughMover},
    {"kinematic body passes through", {-4, 0, 0}, true, kThrough, kThroughMover},
    {"grazing the bounding box gives nothing", {-4, 1.4f, 1.4f}, false, {}, {}},
};

class TriggerPass : public testing::TestWithParam<PassCase> {};

TEST_P(TriggerPass, ReportsEnterStayExitToBothSides) {
    const PassCase& c = GetParam();
    PhysicsScene s;
    Object& zone = s.box("Zone", {0, 0, 0}, {2, 2, 2});
    zone.getComponent<Collider>()->setIsTrigger(true);
    Object& mover = s.headless.create("Mover");
    mover.transform().setPosition(c.start);
    mover.addComponent<SphereCollider>();
    Rigidbody& body = *mover.addComponent<Rigidbody>();
    body.setUseGravity(false);
    body.setIsKinematic(c.kinematic);
    body.setVelocity({4, 0, 0});
    log(zone);
    log(mover);
    // At 4 m/s, 150 frames of 1/60 s cover 10 m, from -4 to about 6. On the centre line the sphere
    // touches the cube between x = -1.5 and 1.5, so enter and exit both fall inside the run.
    for (int frame = 0; frame < 150; ++frame) {
        // The kinematic body is placed through its transform, at the same pace as the dynamic one.
        if (c.kinematic) mover.transform().setPosition(c.start + Vector3{4.0f * frame / 60.0f, 0, 0});
        s.headless.step();
    }
    // Proves that the mover crossed; without it the grazing case would also pass if the sphere
    // never moved.
    EXPECT_GT(mover.transform().position().x, 4.0f);
    EXPECT_EQ(log(zone).phases(), c.triggerSees);
    EXPECT_EQ(log(mover).phases(), c.moverSees);
}

INSTANTIATE_TEST_SUITE_P(Physics, TriggerPass, testing::ValuesIn(kCases), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

TEST(Triggers, IgnoreStaticGeometryAndOtherTriggers) {
    PhysicsScene s;
    Object& zone = s.box("Zone", {0, 0, 0}, {2, 2, 2});
    zone.getComponent<Collider>()->setIsTrigger(true);
    // Wall and OtherZone both overlap Zone, but none of the three has a Rigidbody, so nothing is
    // reported.
    s.box("Wall", {0.5f, 0, 0}, {1, 1, 1});
    Object& other = s.box("OtherZone", {-0.5f, 0, 0}, {1, 1, 1});
    other.getComponent<Collider>()->setIsTrigger(true);
    log(zone);
    s.seconds(0.5);
    EXPECT_TRUE(log(zone).events.empty());
}

TEST(Triggers, DeactivatingAndDestroyingAnOccupantIsSafe) {
    PhysicsScene s;
    Object& zone = s.box("Zone", {0, 0, 0}, {4, 4, 4});
    zone.getComponent<Collider>()->setIsTrigger(true);
    Object& a = s.body("Mover", {0, 0, 0});
    // Without gravity the body stays inside the zone, so only the calls below can change its
    // events.
    rb(a).setUseGravity(false);
    log(zone);
    s.seconds(0.2);
    ASSERT_EQ(log(zone).phases(), (std::vector<std::string>{"trigger enter Mover", "trigger stay Mover"}));
    a.setActive(false);
    s.seconds(0.2);
    a.setActive(true);
    s.seconds(0.2);
    // No exit follows destruction, so the log ends with a stay. The reference must not be used
    // after this.
    s.headless.world().destroy(a);
    s.seconds(0.2);
    // Deactivation leaves and reactivation enters again; a destroyed occupant just stops reporting.
    EXPECT_EQ(log(zone).phases(), (std::vector<std::string>{"trigger enter Mover", "trigger stay Mover",
                                                            "trigger exit Mover", "trigger enter Mover",
                                                            "trigger stay Mover"}));
}

}  // namespace
