// The shared pool: copies made once at level start, handed out in strict rotation,
// taken back under the pool, and kept out of the player's way when asked.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "tests/engine/math/math_expect.h"
#include "tests/weapons/pool_fixture.h"
#include "weapons/play_audio_at_pos.h"

namespace weapons_test {
namespace {

using engine::Quaternion;
using engine::Vector3;

// Positions in the registry below; they must follow the order of its entries.
constexpr int kAudio = 0, kNothing = 1, kMarks = 2;

// The constructor only loads the scene. Each test steps the level once before it looks at the
// copies.
class ObjectPool : public PoolFixture {
protected:
    ObjectPool() {
        loadPool(R"("objRegistry": [{"prefab": "Pool/OneShotAudio", "poolSize": 30},
                                    {"prefab": null, "poolSize": 4},
                                    {"prefab": "Pool/Mark", "poolSize": 3}])");
    }
};

TEST_F(ObjectPool, EveryCopyExistsHiddenUnderThePoolFromTheFirstFrame) {
    // Checked before the first step, so the shared instance must already be set once the scene is
    // loaded.
    EXPECT_EQ(VeloObjectPool::instance.get().get(), pool) << "published when the pool wakes";
    headless.step();
    ASSERT_EQ(pool->objRegistry.size(), 3u);
    EXPECT_EQ(pool->objRegistry[kAudio].pooledObjs.size(), 30u);
    EXPECT_EQ(pool->objRegistry[kMarks].pooledObjs.size(), 3u);
    // Comes to 37. A mark counts twice because its template has a child, and the entry without a
    // template adds nothing despite its poolSize of 4.
    EXPECT_EQ(objectCount(), 1u + 30u + 3u * 2u) << "the pool, 30 sounds, 3 marks of two objects";
    for (int entry : {kAudio, kMarks})
        for (const auto& obj : pool->objRegistry[entry].pooledObjs) {
            EXPECT_FALSE(obj->activeSelf());
            EXPECT_EQ(obj->transform().parent(), &pool->transform());
            // This is the pool's own place and turn. loadPool sets it away from the origin and
            // rotated, so a copy left at default values would show.
            EXPECT_TRUE(engine::vectorsNear(obj->transform().position(), {5, 0, 0}));
            EXPECT_TRUE(engine::sameRotation(obj->transform().rotation(), Quaternion::euler(0, 90, 0)));
        }
}

// The three refusals differ: entry 1 exists but has nothing to hand out, 3 is one past the last of
// three entries, and -1 lies before the first. Each must give null.
TEST_F(ObjectPool, AnEntryWithoutATemplateHasNoCopiesAndSpawnsNothing) {
    headless.step();
    EXPECT_TRUE(pool->objRegistry[kNothing].pooledObjs.empty());
    EXPECT_EQ(pool->SpawnPooledObj(kNothing, {}, {}), nullptr);
    EXPECT_EQ(pool->SpawnPooledObj(3, {}, {}), nullptr) << "past the last entry";
    EXPECT_EQ(pool->SpawnPooledObj(-1, {}, {}), nullptr);
}

// Fills the rotation of three marks, then asks for a fourth while the others are still out, so the
// oldest has to be moved while in use.
TEST_F(ObjectPool, SpawnsGoRoundInOrderAndTakeTheOldestCopyWhereItIs) {
    headless.step();
    engine::Object& wall = headless.create("Wall");
    const Quaternion turned = Quaternion::euler(0, 0, 45);
    for (int i = 0; i < 3; ++i) {
        engine::Object* mark = pool->SpawnPooledObj(kMarks, {0, 1, float(i)}, turned);
        ASSERT_EQ(mark, &copy(kMarks, static_cast<std::size_t>(i)));
        EXPECT_TRUE(mark->activeInHierarchy());
        EXPECT_TRUE(engine::vectorsNear(mark->transform().position(), {0, 1, float(i)}));
        EXPECT_TRUE(engine::sameRotation(mark->transform().rotation(), turned));
        // The index runs 1, 2, 0: after the last copy it is back at the start, which makes copy 0
        // the next to go.
        EXPECT_EQ(pool->objRegistry[kMarks].nextActive, (i + 1) % 3);
    }
    engine::Object& first = copy(kMarks, 0);
    first.transform().setParent(&wall.transform());  // stuck to what it hit, still out

    // Copy 0 was never recycled. It is taken from where it is stuck, and the position given must
    // hold in world space although its parent is still the wall.
    engine::Object* reused = pool->SpawnPooledObj(kMarks, {7, 7, 7}, {});

    EXPECT_EQ(reused, &first);
    EXPECT_TRUE(first.activeInHierarchy());
    EXPECT_TRUE(engine::vectorsNear(first.transform().position(), {7, 7, 7}));
    EXPECT_EQ(first.transform().parent(), &wall.transform()) << "spawning never re-parents";
    // Taking a copy still in use does not disturb the order: the fifth spawn gets copy 1.
    EXPECT_EQ(pool->SpawnPooledObj(kMarks, {}, {}), &copy(kMarks, 1));
}

// The return value tells the outcome: the object itself when it was taken back, null when it was
// refused. A refused object must keep its parent and stay active.
TEST_F(ObjectPool, RecyclingHidesTheCopyUnderThePoolAndOnlyTakesTheEntrysOwn) {
    headless.step();
    engine::Object& wall = headless.create("Wall");
    engine::Object* mark = pool->SpawnPooledObj(kMarks, {1, 2, 3}, {});
    mark->transform().setParent(&wall.transform());

    EXPECT_EQ(pool->RecyclePooledObj(kMarks, mark), mark);
    EXPECT_FALSE(mark->activeSelf());
    EXPECT_EQ(mark->transform().parent(), &pool->transform());

    engine::Object* sound = pool->SpawnPooledObj(kAudio, {}, {});
    sound->transform().setParent(&wall.transform());
    // The sound does belong to the pool, but to another entry. Membership is checked against the
    // entry named in the call, so a wrong index is refused, not filed among the marks.
    EXPECT_EQ(pool->RecyclePooledObj(kMarks, sound), nullptr) << "a copy of another entry";
    EXPECT_EQ(pool->RecyclePooledObj(kMarks, &wall), nullptr) << "not pooled at all";
    EXPECT_TRUE(sound->activeSelf());
    EXPECT_EQ(sound->transform().parent(), &wall.transform());
    EXPECT_TRUE(wall.activeSelf());
}

TEST_F(ObjectPool, PlayNeitherCreatesNorDestroysObjects) {
    headless.step();
    const std::size_t before = objectCount();
    auto blip = clip(0.1f);
    // 120 spawns over 3 marks use each copy 40 times. Recycling on odd frames only mixes copies
    // taken back in good time with ones still out when their turn comes again.
    for (int frame = 0; frame < 120; ++frame) {
        engine::Object* mark = pool->SpawnPooledObj(kMarks, {float(frame), 0, 0}, {});
        if (frame % 2) pool->RecyclePooledObj(kMarks, mark);
        PlayAudioAtPos::PlayClipAt(blip, {0, 0, float(frame)}, 1, 1, 1, 3, 500);
        headless.step();
    }
    EXPECT_EQ(objectCount(), before);
}

// Destroying a parent destroys its children, so a mark stuck to the crate is lost with it. The
// pool must fill the empty slot when the rotation next reaches it.
TEST_F(ObjectPool, ACopyDestroyedWithWhatHeldItIsReplacedWithOneLogLine) {
    headless.step();
    engine::Object& crate = headless.create("Crate");
    engine::Object* lost = pool->SpawnPooledObj(kMarks, {}, {});
    lost->transform().setParent(&crate.transform());
    world.destroy(crate);
    // Lets the destruction take effect; the pool's reference to the mark then tests as empty.
    headless.step();
    ASSERT_FALSE(pool->objRegistry[kMarks].pooledObjs[0]) << "gone with the crate";

    // Capturing starts after the loss, so what is counted comes from the spawns alone.
    engine::log::Capture log;
    // The lost mark was copy 0, so the next spawns visit 1, 2, 0, 1, 2, 0. The third finds the gap
    // and replaces it; the sixth finds the replacement. Hence one warning for two rounds.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < 3; ++i) ASSERT_NE(pool->SpawnPooledObj(kMarks, {1, 1, 1}, {}), nullptr) << round << i;

    EXPECT_EQ(log.lines(engine::log::Level::Warning).size(), 1u);
    engine::Object& replacement = copy(kMarks, 0);
    EXPECT_TRUE(replacement.activeSelf());
    EXPECT_EQ(replacement.transform().childCount(), 1u) << "a whole copy of the template";
    EXPECT_EQ(replacement.transform().parent(), &pool->transform());
    // Back to the starting total: the crate is gone and the new mark stands in for the lost one,
    // child included.
    EXPECT_EQ(objectCount(), 1u + 30u + 3u * 2u);
}

// One mark sits two levels down, on the lid of the crate, to show that the search goes deeper than
// direct children. The mark on the wall is outside the carrier and must stay where it is.
TEST_F(ObjectPool, CopiesStuckBelowACarrierGoBackToThePoolAndNothingElseDoes) {
    headless.step();
    engine::Object& crate = headless.create("Crate");
    engine::Object& lid = headless.create("Lid");
    lid.transform().setParent(&crate.transform());
    engine::Object& wall = headless.create("Wall");
    engine::Object* onLid = pool->SpawnPooledObj(kMarks, {}, {});
    onLid->transform().setParent(&lid.transform());
    engine::Object* onWall = pool->SpawnPooledObj(kMarks, {}, {});
    onWall->transform().setParent(&wall.transform());

    // Must come before the destruction. Once the copies are back under the pool they are no longer
    // children of the crate and outlive it.
    VeloObjectPool::ReleaseStuckCopies(crate);
    world.destroy(crate);
    headless.step();

    ASSERT_TRUE(pool->objRegistry[kMarks].pooledObjs[0]);
    EXPECT_FALSE(onLid->activeSelf());
    EXPECT_EQ(onLid->transform().parent(), &pool->transform());
    EXPECT_TRUE(onWall->activeSelf());
    EXPECT_EQ(onWall->transform().parent(), &wall.transform());
}

// Builds on PoolFixture directly because each test loads a registry of its own. playerBody creates
// a new object at each call, so a test calls it once and keeps the reference.
class PlayerCollision : public PoolFixture {
protected:
    engine::CapsuleCollider& playerBody() { return *headless.create("Player").addComponent<engine::CapsuleCollider>(); }
    const engine::Collider& shell(int entry, std::size_t index) const {
        return *copy(entry, index).getComponent<engine::BoxCollider>();
    }
};

// Both entries use the same template and differ only in the flag, so the flag alone can explain
// the different results.
TEST_F(PlayerCollision, OnlyFlaggedEntriesIgnoreThePlayersBody) {
    engine::CapsuleCollider& body = playerBody();
    loadPool(R"("objRegistry": [{"prefab": "Pool/Shell", "poolSize": 2, "ignorePlayerCollision": true},
                                {"prefab": "Pool/Shell", "poolSize": 2}])");
    // Set before the first step, so that the body is known by the time the copies are checked.
    pool->FPSWalkerCapsule = &body;
    headless.step();
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(physics.getIgnoreCollision(shell(0, i), body)) << i;
        EXPECT_FALSE(physics.getIgnoreCollision(shell(1, i), body)) << i;
    }
}

// A capsule exists in the level but is not given to the pool. The flagged entry must still get
// both copies, and the pool must not find the body by itself.
TEST_F(PlayerCollision, AMissingBodyIsSkipped) {
    engine::CapsuleCollider& body = playerBody();
    loadPool(R"("objRegistry": [{"prefab": "Pool/Shell", "poolSize": 2, "ignorePlayerCollision": true}])");
    headless.step();
    ASSERT_EQ(pool->objRegistry[0].pooledObjs.size(), 2u);
    EXPECT_FALSE(physics.getIgnoreCollision(shell(0, 0), body));
}

}  // namespace
}  // namespace weapons_test
