/*
 * Checks when routines start, resume and end, and how delayed calls relate to their host. A
 * routine runs inside startRoutine up to its first wait, then goes on from the world's frame loop
 * as the test steps it. The tests read the outcome from the shared event log, from fields on the
 * component or from the number of live routines. Stopping, deactivating or destroying a host
 * affects that number, and destruction takes effect only at the end of a frame.
 */
#include <gtest/gtest.h>

#include <optional>

#include "tests/engine/core/recorder.h"
#include "tests/support/headless_world.h"

using namespace engine;
using core_test::events;

namespace {

enum class WaitKind { GameSeconds, RealSeconds, NextFrame, PhysicsStep };

class Waiter : public Component {
public:
    // Waits once in the chosen way, then notes the frame and whether a physics step was running.
    // Those two values tell the test at which boundary it resumed.
    Routine waitOnce(WaitKind kind, float seconds) {
        switch (kind) {
            case WaitKind::GameSeconds: co_await waitSeconds(seconds); break;
            case WaitKind::RealSeconds: co_await waitRealSeconds(seconds); break;
            case WaitKind::NextFrame: co_await nextFrame(); break;
            case WaitKind::PhysicsStep: co_await nextPhysicsStep(); break;
        }
        resumedAt = Time::frameCount();
        resumedInPhysics = Time::inPhysicsStep();
    }
    // Empty until the routine resumes, so "never resumed" cannot be confused with frame 0.
    std::optional<std::uint64_t> resumedAt;
    bool resumedInPhysics = false;
};

struct WaitCase {
    const char* what;
    WaitKind kind;
    float seconds;
    float timeScale;
    std::optional<std::uint64_t> resumesAtFrame;  // started before frame 1; none: not within 120 frames
};

class RoutineWaits : public ::testing::TestWithParam<WaitCase> {};

TEST_P(RoutineWaits, ResumeAtTheirBoundary) {
    const WaitCase& c = GetParam();
    testing_support::HeadlessWorld w;
    auto* waiter = w.create("w").addComponent<Waiter>();
    // Set before the routine starts, so the wait runs under this scale from its beginning.
    Time::setTimeScale(c.timeScale);
    waiter->startRoutine(waiter->waitOnce(c.kind, c.seconds));
    // Stops as soon as the routine resumes. If 120 frames pass first, resumedAt stays empty, which
    // is what rows with no expected frame ask for.
    for (int i = 0; i < 120 && !waiter->resumedAt; ++i) w.step();
    EXPECT_EQ(waiter->resumedAt, c.resumesAtFrame) << c.what;
    if (c.kind == WaitKind::PhysicsStep && waiter->resumedAt) {
        EXPECT_TRUE(waiter->resumedInPhysics);
    }
}

// A frame lasts 1/60 s, so 0.5 s takes 30 frames, or 60 at half speed, where each adds only 1/120
// s of game time. Frame 1 brings the physics clock to about 0.0167 s, short of 0.02; frame 2
// brings it to about 0.0333, so the first step falls there. At scale 0 game time adds nothing and
// only real-time waits finish.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, RoutineWaits,
    ::testing::Values(WaitCase{"half a second of game time is 30 frames", WaitKind::GameSeconds, 0.5f, 1, 30},
                      WaitCase{"a zero wait still yields to the next frame", WaitKind::GameSeconds, 0, 1, 1},
                      WaitCase{"half speed doubles a game-time wait", WaitKind::GameSeconds, 0.5f, 0.5f, 60},
                      WaitCase{"game time stands still at scale 0", WaitKind::GameSeconds, 0.1f, 0, std::nullopt},
                      WaitCase{"real time runs at scale 0", WaitKind::RealSeconds, 0.5f, 0, 30},
                      WaitCase{"next frame", WaitKind::NextFrame, 0, 1, 1},
                      WaitCase{"the first physics step of 0.02 s falls in frame 2", WaitKind::PhysicsStep, 0, 1, 2},
                      WaitCase{"no physics steps at scale 0", WaitKind::PhysicsStep, 0, 0, std::nullopt}));

class Sequencer : public Component {
public:
    // Registering the routine under a name lets startRoutine be called with the name alone.
    static void describe(TypeBuilder<Sequencer>& t) { t.routine("Named", &Sequencer::named); }

    // Waits after the last record as well, so steps(3) records in frames 0, 1 and 2 but ends in
    // frame 3.
    Routine steps(int count) {
        for (int i = 0; i < count; ++i) {
            core_test::record(*this, "step" + std::to_string(i));
            co_await nextFrame();
        }
    }
    // The long wait keeps it alive for as long as a test wants to count it.
    Routine named() {
        core_test::record(*this, "named");
        co_await waitSeconds(10);
    }
    // Destroying the host does not cut off the running step, so "same step" is still recorded. The
    // routine is cancelled while it waits, and the last line is not reached.
    Routine destroysItsHost() {
        core_test::record(*this, "before");
        object().world().destroy(object());
        core_test::record(*this, "same step");
        co_await nextFrame();
        core_test::record(*this, "never");
    }
    // Deactivation may come from inside the routine itself. The current step still runs up to its
    // wait, and nothing resumes it afterwards.
    Routine deactivatesItsHost() {
        object().setActive(false);
        core_test::record(*this, "ran to its end");
        co_await nextFrame();
        core_test::record(*this, "never");
    }
    Routine waitsFor(RoutineHandle other) {
        co_await other;
        core_test::record(*this, "other ended");
    }
};

TEST(Routines, StartingRunsToTheFirstWaitInsideTheCall) {
    testing_support::HeadlessWorld w;
    auto* s = w.create("s").addComponent<Sequencer>();
    events().clear();
    s->startRoutine(s->steps(3));
    EXPECT_EQ(events(), (std::vector<std::string>{"0:s.step0"}));
    // Two of these frames record a step. The third lets the loop finish, which brings the count of
    // live routines to zero.
    w.step(3);
    EXPECT_EQ(events(), (std::vector<std::string>{"0:s.step0", "1:s.step1", "2:s.step2"}));
    EXPECT_EQ(w.world().routines().count(), 0u);
}

TEST(Routines, StopByNameEndsEveryRoutineOfThatNameAndStartingAgainAddsOne) {
    testing_support::HeadlessWorld w;
    auto* s = w.create("s").addComponent<Sequencer>();
    s->startRoutine("Named");
    s->startRoutine("Named");
    auto other = s->startRoutine("other", s->steps(100));
    EXPECT_EQ(w.world().routines().count(), 3u);
    // Ends both routines started as "Named" and leaves "other" running, so the count drops from 3
    // to 1.
    s->stopRoutine(Name("Named"));
    EXPECT_EQ(w.world().routines().count(), 1u);
    EXPECT_TRUE(w.world().routines().running(other));
    s->startRoutine("Named");
    EXPECT_EQ(w.world().routines().count(), 2u);
    s->stopAllRoutines();
    EXPECT_EQ(w.world().routines().count(), 0u);
}

TEST(Routines, AStepThatDestroysOrDeactivatesItsHostRunsToItsEnd) {
    for (bool destroy : {true, false}) {
        testing_support::HeadlessWorld w;
        auto* s = w.create("s").addComponent<Sequencer>();
        events().clear();
        // The routine acts on its host before startRoutine has returned, so every expected entry
        // carries frame 0.
        s->startRoutine(destroy ? s->destroysItsHost() : s->deactivatesItsHost());
        w.step(3);
        std::vector<std::string> expected =
            destroy ? std::vector<std::string>{"0:s.before", "0:s.same step"} : std::vector<std::string>{"0:s.ran to its end"};
        EXPECT_EQ(events(), expected);
        EXPECT_EQ(w.world().routines().count(), 0u);
    }
}

TEST(Routines, DestroyingTheHostCancelsItsWaitingRoutines) {
    testing_support::HeadlessWorld w;
    auto& o = w.create("s");
    auto* s = o.addComponent<Sequencer>();
    s->startRoutine(s->steps(100));
    w.step(2);
    w.world().destroy(o);
    // Destruction happens at the end of a frame, so the waiting routine is gone only after this
    // step.
    w.step(1);
    EXPECT_EQ(w.world().routines().count(), 0u);
}

TEST(Routines, WaitingForAnotherRoutineResumesAfterItEnds) {
    testing_support::HeadlessWorld w;
    auto* s = w.create("s").addComponent<Sequencer>();
    events().clear();
    // steps(2) records in frames 0 and 1 and ends in frame 2. The waiting routine resumes in that
    // same frame, not one later.
    auto first = s->startRoutine(s->steps(2));
    s->startRoutine(s->waitsFor(first));
    w.step(3);
    EXPECT_EQ(events(), (std::vector<std::string>{"0:s.step0", "1:s.step1", "2:s.other ended"}));
}

class Invoked : public Component {
public:
    static void describe(TypeBuilder<Invoked>& t) { t.operation("StartWave", &Invoked::StartWave); }
    void StartWave() { core_test::record(*this, "StartWave"); }
};

TEST(DelayedCalls, RunAfterTheirDelayAndCanBeCancelledOrDropped) {
    testing_support::HeadlessWorld w;
    auto* a = w.create("a").addComponent<Invoked>();
    auto& bObject = w.create("b");
    auto* b = bObject.addComponent<Invoked>();
    auto* c = w.create("c").addComponent<Invoked>();
    events().clear();
    a->invoke("StartWave", 0.5f);
    b->invoke("StartWave", 0.5f);
    c->invoke("StartWave", 0.5f);
    EXPECT_TRUE(c->isInvoking("StartWave"));
    c->cancelInvoke("StartWave");
    EXPECT_FALSE(c->isInvoking("StartWave"));
    // The object goes at the end of the first frame, long before its call is due, and the call is
    // dropped with it.
    w.world().destroy(bObject);
    // One frame short of the 30 that make up half a second, so nothing may have run yet. Of the
    // three calls, a's is the only one left to fire.
    w.step(29);
    EXPECT_TRUE(events().empty());
    w.step(1);
    EXPECT_EQ(events(), (std::vector<std::string>{"30:a.StartWave"}));
}

}  // namespace
