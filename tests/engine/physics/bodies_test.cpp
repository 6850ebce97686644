/*
 * Checks how rigid bodies move, collide, sleep and change shape. The tests share no scene: a
 * PhysicsScene is built, given objects through ground(), body() or box(), run for a stretch of
 * time, then read back through transforms, rb() and log(). The first log() on an object must come
 * before the moment to be observed, since it starts the listening; later calls read what was
 * gathered. Expected heights follow from a ground whose top is at y = 0 and bodies that are 1 m
 * boxes.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/world.h"
#include "tests/engine/physics/physics_scene.h"

namespace {

using namespace engine;
using namespace physics_testing;

TEST(Bodies, AFallingBoxComesToRestOnTheGroundAndBothSidesHearIt) {
    PhysicsScene s;
    Object& ground = s.ground();
    Object& box = s.body("Box", {0, 3, 0});
    log(ground);
    log(box);
    s.seconds(3);
    // The box is 1 m tall, so its centre rests half a metre above the ground's top.
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);
    EXPECT_LT(rb(box).velocity().magnitude(), 0.05f);
    // Contact lasts for many steps, yet one stay entry is expected: the list shows changes of
    // phase, not a count of steps.
    EXPECT_EQ(log(ground).phases(), (std::vector<std::string>{"collision enter Box", "collision stay Box"}));
    EXPECT_EQ(log(box).phases(), (std::vector<std::string>{"collision enter Ground", "collision stay Ground"}));
    // The box arrived falling at about sqrt(2 g h): the ground sees it come down, the box sees the ground come up.
    const Collision& hitBox = log(box).collisions.at(0);
    // The centre drops from 3 to 0.5, so h = 2.5 and the speed is about sqrt(2 * 9.81 * 2.5) = 7
    // m/s; 5 leaves a margin.
    EXPECT_GT(hitBox.relativeVelocity.y, 5.0f);
    EXPECT_LT(log(ground).collisions.at(0).relativeVelocity.y, -5.0f);
    ASSERT_FALSE(hitBox.contacts.empty());
    // The normal points towards the listener, so the box gets the ground's upward one.
    EXPECT_NEAR(hitBox.contacts[0].normal.y, 1.0f, 0.01f);
    EXPECT_NEAR(hitBox.contacts[0].point.y, 0.0f, 0.1f);  // it arrives a few centimetres deep
    // The ground has a collider but no Rigidbody, so the box is told of none, while the ground is
    // told of the box's.
    EXPECT_EQ(hitBox.rigidbody, nullptr);
    EXPECT_EQ(log(ground).collisions.at(0).rigidbody, &rb(box));
}

TEST(Bodies, AListenerAddedDuringAContactHearsItFromItsStart) {
    PhysicsScene s;
    s.ground();
    Object& box = s.body("Box", {0, 0.5f, 0});
    s.seconds(0.5);  // touching with nobody listening
    // The contact is already half a second old here, yet the new listener must still get an enter
    // before any stay.
    log(box);
    s.seconds(0.5);
    EXPECT_EQ(log(box).phases(), (std::vector<std::string>{"collision enter Ground", "collision stay Ground"}));
    ASSERT_EQ(log(box).collisions.size(), 1u);
    ASSERT_FALSE(log(box).collisions[0].contacts.empty());
    EXPECT_NEAR(log(box).collisions[0].contacts[0].normal.y, 1.0f, 0.01f);

    // Without gravity the box hangs clear of the ground for 0.2 s, long enough for the exit to be
    // reported. Falling 2.5 m then takes about 0.7 s, so 1.5 s covers the landing and some stay
    // steps.
    rb(box).setUseGravity(false);
    box.transform().setPosition({0, 3, 0});
    s.seconds(0.2);
    rb(box).setUseGravity(true);
    s.seconds(1.5);
    EXPECT_EQ(log(box).phases(),
              (std::vector<std::string>{"collision enter Ground", "collision stay Ground", "collision exit Ground",
                                        "collision enter Ground", "collision stay Ground"}));
}

TEST(Bodies, SleepThresholdSetsWhenABodyMayFallAsleep) {
    // A body may sleep once v * v / 2 is under its threshold. At 1.5 m/s that is 1.125: too much
    // for the default, but under 2. Nothing is under 0, so that body stays awake even at rest.
    struct Case {
        const char* name;
        float threshold;  // kinetic energy per kilogram; negative: the default
        float speed;
        bool asleep;
    };
    const Case cases[] = {
        {"at rest, by default", -1, 0, true},
        {"drifting above the default", -1, 1.5f, false},
        {"drifting under a higher threshold", 2, 1.5f, true},
        {"never at 0", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsScene s;
        Object& box = s.body("Box", {0, 5, 0});
        // Gravity would keep adding speed; without it the body keeps the speed of its case.
        rb(box).setUseGravity(false);
        if (c.threshold >= 0) rb(box).setSleepThreshold(c.threshold);
        rb(box).setVelocity({c.speed, 0, 0});
        s.seconds(3);
        EXPECT_EQ(rb(box).isSleeping(), c.asleep);
    }
}

TEST(Bodies, ABodyFromContentKeepsItsSleepThreshold) {
    PhysicsScene s;
    // An empty list means the scene loaded without problems. It is asserted because the found box
    // is dereferenced below.
    ASSERT_EQ(s.headless.loadSceneJson(R"({"objects": [{"name": "Box", "position": [0, 5, 0], "components": [
        {"type": "BoxCollider"}, {"type": "Rigidbody", "useGravity": false, "sleepThreshold": 0}]}]})"),
              std::vector<std::string>{});
    s.seconds(3);
    // A resting body with the default threshold is asleep after 3 s, so staying awake shows that
    // the 0 from the scene was applied.
    EXPECT_FALSE(rb(*s.headless.find("Box")).isSleeping());
}

TEST(Bodies, ANeverSleepingBodyWakesAndStaysAwakeButCanBePutToSleep) {
    PhysicsScene s;
    s.ground();
    Object& box = s.body("Box", {0, 0.5f, 0});
    s.seconds(3);
    // The body must really be asleep first, or the next check would not show that setting the
    // threshold to 0 wakes it.
    ASSERT_TRUE(rb(box).isSleeping());
    rb(box).setSleepThreshold(0);
    s.seconds(3);
    EXPECT_FALSE(rb(box).isSleeping());
    // The threshold only governs falling asleep by itself; an explicit sleep() still holds until
    // wakeUp().
    rb(box).sleep();
    s.seconds(1);
    EXPECT_TRUE(rb(box).isSleeping());
    rb(box).wakeUp();
    s.seconds(3);
    EXPECT_FALSE(rb(box).isSleeping());
}

// Moves its object at 1 m/s along X in the physics step, as moving level pieces do.
class Drive : public Component {
public:
    void onFixedUpdate() override { transform().translate({Time::fixedDeltaTime(), 0, 0}, Space::World); }
};

TEST(Bodies, AKinematicPlatformMovedByItsTransformCarriesABox) {
    PhysicsScene s;
    // The platform is 0.5 m thick around y = 0, so its top is at 0.25 and the box's centre rests
    // at 0.75.
    Object& platform = s.box("Platform", {0, 0, 0}, {6, 0.5f, 6});
    platform.addComponent<Rigidbody>()->setIsKinematic(true);
    Object& box = s.body("Box", {0, 0.75f, 0});
    s.seconds(0.5);
    const float startX = box.transform().position().x;
    // No velocity is set on the platform: the box can only be carried if physics takes the motion
    // from the transform changes. Two seconds at 1 m/s make 2 m; the box gets a wider tolerance
    // because it may slip at the start and the stop.
    auto* drive = platform.addComponent<Drive>();
    s.seconds(2);
    drive->setEnabled(false);
    s.seconds(0.5);
    EXPECT_NEAR(box.transform().position().x - startX, 2.0f, 0.2f);
    EXPECT_NEAR(box.transform().position().y, 0.75f, 0.05f);
    EXPECT_NEAR(platform.transform().position().x, 2.0f, 0.03f);
}

TEST(Bodies, SwitchingBetweenKinematicAndDynamicKeepsThePose) {
    PhysicsScene s;
    Object& box = s.body("Box", {0, 10, 0});
    s.seconds(0.5);
    // The box is falling at nearly 5 m/s when it is frozen, so any leftover motion would break the
    // exact comparison below.
    rb(box).setIsKinematic(true);
    const Vector3 held = box.transform().position();
    s.seconds(0.5);
    EXPECT_EQ(box.transform().position(), held);
    rb(box).setIsKinematic(false);
    s.headless.step();
    EXPECT_NEAR(box.transform().position().y, held.y, 0.05f);
    s.seconds(0.5);
    // Half a second of free fall covers about 1.2 m, so a drop of more than 0.5 m shows that
    // gravity acts again.
    EXPECT_LT(box.transform().position().y, held.y - 0.5f);
}

TEST(Bodies, TeleportsParentsAndWorldShiftsKeepBodiesInStep) {
    PhysicsScene s;
    s.ground();
    Object& box = s.body("Box", {0, 0.5f, 0});
    Object& carrier = s.headless.create("Carrier");
    Object& child = s.body("Child", {3, 0.5f, 0});
    // The carrier has no body of its own, so the child's body must follow a change made only to
    // its parent's transform.
    child.transform().setParent(&carrier.transform());
    s.seconds(0.5);

    box.transform().setPosition({-3, 0.5f, 0});  // a teleport by code
    carrier.transform().setPosition({0, 0, 2});  // the child body moves with its parent
    s.seconds(0.05);
    EXPECT_NEAR(box.transform().position().x, -3.0f, 0.01f);
    EXPECT_NEAR(child.transform().position().z, 2.0f, 0.01f);

    s.physics.shiftOrigin({100, 0, 0});
    s.seconds(0.5);
    // The shift is added to positions: -3 + 100 = 97. The speed check below makes sure that this
    // jump is not taken for motion.
    EXPECT_NEAR(box.transform().position().x, 97.0f, 0.01f);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);  // the ground moved too
    EXPECT_LT(rb(box).velocity().magnitude(), 0.05f);
}

// Frames of 1/60 s over steps of 1/50 s run 0, 1 or 2 steps: an interpolating body still moves
// the same distance every frame, trailing the simulation by less than a step, and a hand move teleports it.
TEST(Bodies, AnInterpolatingBodyMovesEvenlyBetweenUnevenSteps) {
    PhysicsScene s;
    Object& smooth = s.body("Smooth", {0, 5, 0});
    Object& plain = s.body("Plain", {0, 5, 3});
    for (Object* o : {&smooth, &plain}) {
        rb(*o).setUseGravity(false);
        rb(*o).setVelocity({12, 0, 0});
    }
    rb(smooth).setInterpolate(true);
    // Three frames are 0.05 s, which holds two steps, so there are two simulated poses to blend
    // between before measuring starts.
    s.headless.step(3);
    float lastSmooth = smooth.transform().position().x, lastPlain = plain.transform().position().x;
    float shortestPlain = 1e9f, longestPlain = 0;
    // Twelve frames last 0.2 s and hold ten steps, so at least two frames run none. At 12 m/s the
    // smooth body covers 0.2 m in each frame, while the plain one moves 0.24 m per step.
    for (int frame = 0; frame < 12; ++frame) {
        s.headless.step();
        const float x = smooth.transform().position().x, px = plain.transform().position().x;
        EXPECT_NEAR(x - lastSmooth, 12.0f / 60, 1e-3f) << "frame " << frame;
        // rb().position() is the simulated place and the transform the blended one, which may lag
        // by up to one step, 0.24 m.
        EXPECT_LE(x, rb(smooth).position().x + 1e-4f);
        EXPECT_GT(x, rb(smooth).position().x - 12 * 0.02f - 1e-4f);
        shortestPlain = std::min(shortestPlain, px - lastPlain);
        longestPlain = std::max(longestPlain, px - lastPlain);
        lastSmooth = x;
        lastPlain = px;
    }
    EXPECT_LT(shortestPlain, 0.01f) << "a frame without a step leaves a plain body where it was";
    EXPECT_NEAR(longestPlain, 12 * 0.02f, 1e-3f) << "and a frame with one moves it a whole step";

    smooth.transform().setPosition({-20, 5, 0});
    s.headless.step(2);
    const float after = smooth.transform().position().x;
    EXPECT_GE(after, -20.0f);
    // Two frames at 12 m/s cover at most 0.4 m. Blending from the place before the teleport would
    // put the body far beyond that.
    EXPECT_LE(after, -20 + 12 * 2.0f / 60 + 1e-3f);
    s.headless.step();
    EXPECT_NEAR(smooth.transform().position().x - after, 12.0f / 60, 1e-3f) << "and goes on from there";
    EXPECT_NEAR(rb(smooth).velocity().x, 12, 1e-3f);
}

TEST(Bodies, ShapesChangeAtRunTime) {
    PhysicsScene s;
    s.ground();
    Object& box = s.body("Box", {0, 1, 0});
    s.seconds(1);
    ASSERT_NEAR(box.transform().position().y, 0.5f, 0.02f);
    // The box grows around its centre, so its lower half metre starts inside the ground and must
    // be pushed out until the centre is at 1.
    box.getComponent<BoxCollider>()->setSize({1, 2, 1});
    s.seconds(1);
    EXPECT_NEAR(box.transform().position().y, 1.0f, 0.02f);
    // The 2 m shape now sits 1 m above the object's origin, so its bottom is level with the origin
    // and the object comes to rest at y = 0.
    box.getComponent<BoxCollider>()->setCenter({0, 1, 0});
    s.seconds(1);
    EXPECT_NEAR(box.transform().position().y, 0.0f, 0.02f);
    EXPECT_NEAR(box.getComponent<Collider>()->bounds().min().y, 0.0f, 0.05f);
}

// Pooled objects switch off and on again every shot, and their bodies and shapes are kept
// meanwhile: a body back on must move as a new one, and a shape changed while off must count.
TEST(Bodies, ABodySwitchedOffAndOnAgainIsLikeANewOneWithItsLatestShape) {
    PhysicsScene s;
    s.ground();
    Object& reused = s.body("Reused", {0, 1, 0});
    s.seconds(1);
    // Shape, place and velocity are all changed while the object is off, and must take effect when
    // it comes back.
    reused.setActive(false);
    reused.getComponent<BoxCollider>()->setSize({1, 2, 1});
    reused.transform().setPosition({5, 4, 0});
    rb(reused).setVelocity({0, 0, 0});
    Object& fresh = s.body("Fresh", {-5, 4, 0});
    fresh.getComponent<BoxCollider>()->setSize({1, 2, 1});
    reused.setActive(true);
    // Both start at the same height, 10 m apart so they cannot touch. The 30 slices make 1 s,
    // which covers the 3 m fall of about 0.8 s and the landing, where any state left from the
    // earlier rest would show.
    for (int i = 0; i < 30; ++i) {
        s.seconds(1.0 / 30);
        ASSERT_FLOAT_EQ(reused.transform().position().y, fresh.transform().position().y) << "step " << i;
    }
    s.seconds(2);
    EXPECT_NEAR(reused.transform().position().y, 1.0f, 0.02f) << "rests on its new, taller shape";
}

TEST(Bodies, DragSlowsAndForcesFollowTheirModes) {
    struct Case {
        ForceMode mode;
        float mass;
        Vector3 expected;  // velocity after one push of (2, 0, 0) and one step
    };
    // The mass is 2 so that modes which divide by it stand out: Impulse gives 2 / 2 = 1 and Force
    // 2 / 2 * 0.02 = 0.02, while VelocityChange gives 2 and Acceleration 2 * 0.02 = 0.04.
    const Case cases[] = {
        {ForceMode::Impulse, 2, {1, 0, 0}},
        {ForceMode::VelocityChange, 2, {2, 0, 0}},
        {ForceMode::Force, 2, {0.02f, 0, 0}},
        {ForceMode::Acceleration, 2, {0.04f, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        PhysicsScene s;
        Object& box = s.body("Box", {0, 5, 0});
        rb(box).setUseGravity(false);
        rb(box).setMass(c.mass);
        s.headless.step();
        rb(box).addForce({2, 0, 0}, c.mode);
        // A frame may run no step at all, so the step is called directly, with no time left over,
        // to apply the push for exactly 0.02 s.
        s.headless.world().clock().physicsAccumulator = 0;
        s.physics.physicsStep(0.02f);
        EXPECT_NEAR(rb(box).velocity().x, c.expected.x, 1e-3f);
    }
    PhysicsScene s;
    Object& box = s.body("Box", {0, 5, 0});
    rb(box).setUseGravity(false);
    rb(box).setDrag(50);  // far above what Bullet's damping allows
    rb(box).setVelocity({10, 0, 0});
    s.seconds(0.5);
    // A plain factor of 1 - 50 * 0.02 would be 0 and stop the body at once; the speed must become
    // tiny but stay above zero.
    EXPECT_LT(rb(box).velocity().x, 0.01f);
    EXPECT_GT(rb(box).velocity().x, 0.0f);
}

}  // namespace
