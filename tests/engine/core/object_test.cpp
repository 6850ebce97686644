/*
 * Checks transforms, object lookups, kept objects, process-wide values and random draws, mostly in
 * a world without a display. The transform tests work out poses by hand and compare them within a
 * small tolerance. The lookup tests switch objects on and off, or unload a scene, and check who
 * can still be found. The last two tests need no world, because the state they touch belongs to
 * the process.
 */
#include <gtest/gtest.h>

#include "engine/core/process_static.h"
#include "engine/core/random.h"
#include "tests/engine/core/recorder.h"
#include "tests/support/headless_world.h"

using namespace engine;

namespace {

void expectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Transform, ChildPoseFollowsARotatedScaledParent) {
    testing_support::HeadlessWorld w;
    auto& parent = w.create("parent");
    auto& child = w.create("child");
    parent.transform().setPosition({10, 0, 0});
    parent.transform().setRotation(Quaternion::euler(0, 90, 0));
    parent.transform().setLocalScale({2, 2, 2});
    // Passing false leaves the child's local values alone, so it moves with the parent. The later
    // calls omit the argument and keep the world pose instead.
    child.transform().setParent(&parent.transform(), false);
    child.transform().setLocalPosition({0, 0, 1});

    expectNear(child.transform().position(), {12, 0, 0});  // forward of a 90-degree yaw is +X, scaled by 2
    expectNear(child.transform().forward(), {1, 0, 0});
    // The way back: 12 - 10 = 2 along the parent's forward, divided by its scale of 2, gives 1 on
    // local Z.
    expectNear(parent.transform().inverseTransformPoint({12, 0, 0}), {0, 0, 1});
    // A direction is rotated but not scaled, so the result has length 1, not 2.
    expectNear(parent.transform().transformDirection({0, 0, 1}), {1, 0, 0});

    child.transform().setParent(nullptr);  // keeps the world pose
    expectNear(child.transform().position(), {12, 0, 0});
    expectNear(child.transform().lossyScale(), {2, 2, 2});

    // Moving the parent to the origin leaves the detached child at 12. Once attached again its
    // local Z is 12 / 2 = 6, as the parent is still scaled by 2.
    parent.transform().setPosition({0, 0, 0});
    child.transform().setParent(&parent.transform());  // keeps the world pose again
    expectNear(child.transform().position(), {12, 0, 0});
    expectNear(child.transform().localPosition(), {0, 0, 6});
}

TEST(Transform, LookAtRotateAroundAndTranslate) {
    testing_support::HeadlessWorld w;
    Transform& t = w.create("t").transform();
    t.lookAt({0, 0, -5});
    expectNear(t.forward(), {0, 0, -1});
    t.setPosition({1, 0, 0});
    t.setRotation(Quaternion::identity());
    // A quarter turn about the up axis takes +X to -Z and +Z to +X. Position and facing both turn,
    // which is why the forward check changes too.
    t.rotateAround({0, 0, 0}, Vector3::up(), 90);
    expectNear(t.position(), {0, 0, -1});
    expectNear(t.forward(), {1, 0, 0});
    // Forward is now +X, so two units along local Z add 2 to x: (0, 0, -1) becomes (2, 0, -1).
    t.translate({0, 0, 2});  // along its own forward
    expectNear(t.position(), {2, 0, -1});
    EXPECT_TRUE(t.hasChanged());
}

TEST(Objects, FindsSeeActiveObjectsOnlyAndChildLookupsCanSeeInactiveOnes) {
    testing_support::HeadlessWorld w;
    auto& root = w.create("Canvas");
    auto& panel = w.create("PausePanel");
    panel.transform().setParent(&root.transform());
    panel.setTag("Panel");
    panel.addComponent<core_test::UpdateRecorder>();
    panel.setActive(false);

    EXPECT_EQ(w.find("PausePanel"), nullptr);
    EXPECT_EQ(w.world().findWithTag("Panel"), nullptr);
    // A search through the parent's transform finds inactive children, unlike a search through the
    // world. The component lookups skip them unless true is passed.
    EXPECT_EQ(root.transform().find("PausePanel"), &panel.transform());
    EXPECT_EQ(root.getComponentInChildren<core_test::UpdateRecorder>(), nullptr);
    EXPECT_NE(root.getComponentInChildren<core_test::UpdateRecorder>(true), nullptr);
    EXPECT_EQ(w.world().findFirst<core_test::UpdateRecorder>(), nullptr);
    EXPECT_NE(w.world().findFirst<core_test::UpdateRecorder>(true), nullptr);

    panel.setActive(true);
    EXPECT_EQ(w.find("PausePanel"), &panel);
    // A slash separates parent and child names, so a path can pick out one object under a given
    // parent.
    EXPECT_EQ(w.find("Canvas/PausePanel"), &panel);
    EXPECT_EQ(w.world().findAllWithTag("Panel").size(), 1u);
    // The search upwards begins with the object itself, so the panel's own component is the
    // answer.
    EXPECT_EQ(panel.getComponentInParent<core_test::UpdateRecorder>(), panel.getComponent<core_test::UpdateRecorder>());
}

TEST(Objects, KeptObjectsSurviveSceneUnloadsAndAreFoundFirst) {
    testing_support::HeadlessWorld w;
    Scene& level = w.world().createScene("Level");
    // New objects go into the active scene, so this must come before createObject for "Level
    // thing" to be unloaded with the level.
    w.world().setActiveScene(level);
    auto& inLevel = w.world().createObject("Level thing");
    inLevel.addComponent<core_test::UpdateRecorder>();
    // Created second on purpose: being found first must then come from being kept, not from age.
    auto& kept = w.world().createObject("Sound manager");
    kept.addComponent<core_test::UpdateRecorder>();
    w.world().keepAcrossLoads(kept);

    EXPECT_EQ(&w.world().findFirst<core_test::UpdateRecorder>()->object(), &kept);
    Ref<Object> levelRef(&inLevel);
    w.world().unloadScene(level);
    EXPECT_FALSE(levelRef);
    EXPECT_EQ(w.find("Sound manager"), &kept);
}

TEST(ProcessStatics, ResetPutsEveryValueBack) {
    static ProcessStatic<int> enemiesActive{2};
    static ProcessStatic<bool> autofire{true};
    enemiesActive -= 1;
    autofire = false;
    // Takes no arguments, yet reaches both values and returns them to what they were constructed
    // with: 2 to 1 and back to 2.
    resetProcessStatics();
    EXPECT_EQ(enemiesActive, 2);
    EXPECT_TRUE(autofire);
}

TEST(RandomDraws, RepeatForTheSameSeedAndStayInRange) {
    // Seeds before drawing, so the 50 numbers depend on the seed alone and whole sequences can be
    // compared.
    auto draw = [](std::uint64_t seed) {
        Random::seed(seed);
        std::vector<float> out;
        for (int i = 0; i < 50; ++i) out.push_back(Random::range(0.0f, 1.0f));
        return out;
    };
    EXPECT_EQ(draw(7), draw(7));
    EXPECT_NE(draw(7), draw(8));
    Random::seed(3);
    bool sawLow = false, sawHigh = false;
    // The integer range excludes its upper end, so range(1, 4) gives 1, 2 or 3. The flags show
    // that both ends are reached, and the fixed seed makes the outcome the same on each run.
    for (int i = 0; i < 1000; ++i) {
        int v = Random::range(1, 4);
        ASSERT_GE(v, 1);
        ASSERT_LT(v, 4);
        sawLow |= v == 1;
        sawHigh |= v == 3;
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty range returns its lower bound.
    EXPECT_EQ(Random::range(5, 5), 5);
}

}  // namespace
