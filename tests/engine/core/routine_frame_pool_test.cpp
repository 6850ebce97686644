// Routine frames come from the pool and go back to it however the routine ends,
// so a game that keeps starting routines stops growing after its first round.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>

#include "engine/core/routine_frame_pool.h"
#include "tests/support/headless_world.h"

using namespace engine;

namespace {

// Returns a reference to the live counters, so each call in a check reads the present value. The
// pool is shared by the whole program, which is why the tests compare with a count taken at their
// start and not with zero.
const RoutineFramePool::Counters& pool() { return RoutineFramePool::instance().counters(); }

class Shooter : public Component {
public:
    Routine shot(int frames) {
        for (int i = 0; i < frames; ++i) co_await nextFrame();
    }
    // Its buffer lives across a wait, so it is part of the frame: too big for any size class.
    Routine bigShot() {
        std::array<char, 2 * RoutineFramePool::kLargestPooled> buffer{};
        buffer[0] = 1;
        co_await nextFrame();
        lastByte = buffer[0];
    }
    // Waits far longer than the tests ever step, so it ends only when something stops it.
    Routine waitsLong() { co_await waitSeconds(1000); }
    char lastByte = 0;
};

TEST(RoutineFramePool, FramesAreReusedOnceTheFirstRoundHasGrownThePool) {
    testing_support::HeadlessWorld w;
    auto* shooter = w.create("gun").addComponent<Shooter>();
    const std::size_t inUseBefore = pool().blocksInUse;
    std::size_t madeAfterFirstRound = 0;
    for (int round = 0; round < 4; ++round) {
        // The waits cycle through 1, 2 and 3 frames, so 14, 13 and 13 routines finish at different
        // times, and the three steps below are just enough for the longest.
        for (int i = 0; i < 40; ++i) shooter->startRoutine(shooter->shot(1 + i % 3));
        EXPECT_EQ(pool().blocksInUse, inUseBefore + 40);
        w.step(3);
        // Stops the test here, since a routine still running would make the block counts below
        // meaningless.
        ASSERT_EQ(w.world().routines().count(), 0u);
        EXPECT_EQ(pool().blocksInUse, inUseBefore) << "round " << round;
        // Only the first round may make blocks. The next three start 120 more routines and must
        // leave the total unchanged.
        if (round == 0) madeAfterFirstRound = pool().blocksMade;
        EXPECT_EQ(pool().blocksMade, madeAfterFirstRound) << "round " << round;
    }
}

TEST(RoutineFramePool, AFrameTooLargeForTheClassesComesFromTheHeap) {
    testing_support::HeadlessWorld w;
    auto* shooter = w.create("gun").addComponent<Shooter>();
    // A copy, not a reference: the live counters move as soon as the routine is created.
    const RoutineFramePool::Counters before = pool();
    shooter->startRoutine(shooter->bigShot());
    EXPECT_EQ(pool().heapFrames, before.heapFrames + 1);
    // A frame from the heap is counted apart and does not show up among the pool's blocks.
    EXPECT_EQ(pool().blocksInUse, before.blocksInUse);
    w.step();
    EXPECT_EQ(shooter->lastByte, 1) << "the frame kept its locals across the wait";
    EXPECT_EQ(w.world().routines().count(), 0u);
}

// One way to end a waiting routine before its time; the text names it in a failure message.
struct EarlyEnd {
    const char* what;
    std::function<void(testing_support::HeadlessWorld&, Shooter&)> end;
};

class RoutineFrameReturns : public ::testing::TestWithParam<EarlyEnd> {};

TEST_P(RoutineFrameReturns, WhenTheRoutineEndsEarly) {
    const std::size_t inUseBefore = pool().blocksInUse;
    {
        auto w = std::make_unique<testing_support::HeadlessWorld>();
        auto* shooter = w->create("gun").addComponent<Shooter>();
        shooter->startRoutine("Wait", shooter->waitsLong());
        w->step();
        // Shows that the waiting routine really holds a block, without which the final check would
        // prove nothing.
        ASSERT_EQ(pool().blocksInUse, inUseBefore + 1);
        GetParam().end(*w, *shooter);
        if (w) {
            // Gives the world one more frame, so an ending that takes effect at the end of a frame
            // is covered too.
            w->step();
            EXPECT_EQ(w->world().routines().count(), 0u) << GetParam().what;
        }
    }
    EXPECT_EQ(pool().blocksInUse, inUseBefore) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Ways, RoutineFrameReturns,
    ::testing::Values(
        EarlyEnd{"stopped by name", [](auto&, Shooter& s) { s.stopRoutine(Name("Wait")); }},
        EarlyEnd{"every routine of the host stopped", [](auto&, Shooter& s) { s.stopAllRoutines(); }},
        EarlyEnd{"its object switched off", [](auto&, Shooter& s) { s.object().setActive(false); }},
        EarlyEnd{"its scene unloaded",
                 [](testing_support::HeadlessWorld& w, Shooter&) { w.world().unloadScene(*w.world().activeScene()); }},
        EarlyEnd{"kept across loads, it ends later than its scene",
                 [](testing_support::HeadlessWorld& w, Shooter& s) {
                     // Must come before the unload, or the object would go with its scene. The
                     // routine is then still waiting, so it has to be stopped by name.
                     w.world().keepAcrossLoads(s.object());
                     w.world().unloadScene(*w.world().activeScene());
                     w.step();
                     EXPECT_EQ(w.world().routines().count(), 1u) << "it outlived the scene";
                     s.stopRoutine(Name("Wait"));
                 }}));

TEST(RoutineFramePool, TheWorldsTearDownReturnsWaitingFrames) {
    const std::size_t inUseBefore = pool().blocksInUse;
    {
        testing_support::HeadlessWorld w;
        auto* shooter = w.create("gun").addComponent<Shooter>();
        for (int i = 0; i < 5; ++i) shooter->startRoutine(shooter->waitsLong());
        EXPECT_EQ(pool().blocksInUse, inUseBefore + 5);
    }
    // Checked after the block, because it is the world's destructor that has to give back the five
    // frames.
    EXPECT_EQ(pool().blocksInUse, inUseBefore);
}

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer still sees a finished routine's frame as freed memory while it sits in the pool.
TEST(RoutineFramePoolDeathTest, TouchingAFinishedFrameIsReported) {
    testing_support::HeadlessWorld w;
    auto* shooter = w.create("gun").addComponent<Shooter>();
    // Releasing hands the coroutine to the test, which must destroy it itself. The address is
    // taken first, as the handle may not be used after destroy.
    Routine::Handle frame = shooter->shot(1).release();
    auto* bytes = static_cast<volatile char*>(frame.address());
    frame.destroy();
    // The read runs in a child process, so only that one dies. Reading through a volatile pointer
    // keeps the compiler from dropping it.
    EXPECT_DEATH((void)bytes[8], "use-after-poison");
}
#endif

}  // namespace
