/*
 * Checks in which frame and in what order the engine calls component hooks. Each table case sets
 * up objects in a headless world and steps it, while recorder components write
 * "<frame>:<object>.<hook>" to a log that is then compared as a whole with the expected list. That
 * log is shared by the whole program, so it is cleared before each case. Small helper components
 * act from inside their own hooks to cause changes in mid-frame, and two separate tests follow
 * destroyed objects through weak references.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/core/recorder.h"
#include "tests/support/headless_world.h"

using namespace engine;
using core_test::events;
using core_test::Recorder;
using core_test::UpdateRecorder;

namespace {

// Creates a recorder on a new object during its first update.
class Spawner : public Component {
public:
    void onUpdate() override {
        // Updates come every frame, so without this flag the second step of the case would spawn
        // another object and add events to the log.
        if (done) return;
        done = true;
        object().world().createObject("spawned").addComponent<Recorder>();
    }
    bool done = false;
};

// Adds a recorder beside itself when created, as a component that brings a companion does.
class BringsCompanion : public Component {
public:
    void onCreate() override {
        for (int i = 0; i < 8; ++i) object().addComponent<Recorder>();
    }
};

class DestroysTargetOnUpdate : public Component {
public:
    void onUpdate() override {
        // The reference reads as null once the target is gone, so the killer's update in frame 2
        // does nothing.
        if (Object* t = target.get()) object().world().destroy(*t);
    }
    Ref<Object> target;
};

class Early : public UpdateRecorder {
public:
    // Lower values update first: -100 runs before a component that sets no order, and 100 runs
    // after it.
    static void describe(TypeBuilder<Early>& t) { t.executionOrder(-100); }
};

class Late : public UpdateRecorder {
public:
    static void describe(TypeBuilder<Late>& t) { t.executionOrder(100); }
};

class MessageSink : public Component {
public:
    // Messages are sent by text, so a method can be reached only under a name given here.
    static void describe(TypeBuilder<MessageSink>& t) {
        t.operation("Die", &MessageSink::Die);
        t.operation("PickUpItem", &MessageSink::PickUpItem);
    }
    void Die() { core_test::record(*this, "Die"); }
    void PickUpItem(Object* by) { core_test::record(*this, "PickUpItem(" + (by ? by->name() : "none") + ")"); }
};

class Ticker : public Component {
public:
    // Records before it waits, so the first tick falls in the frame that starts the routine. The
    // loop has no exit; it ends when the routine is stopped or its object is deactivated.
    Routine tick() {
        for (;;) {
            core_test::record(*this, "tick");
            co_await nextFrame();
        }
    }
    void onStart() override { startRoutine("tick", tick()); }
};

struct LifecycleCase {
    const char* rule;
    std::function<void(testing_support::HeadlessWorld&)> run;
    std::vector<std::string> expected;
};

class Lifecycle : public ::testing::TestWithParam<LifecycleCase> {};

TEST_P(Lifecycle, FollowsTheFrameRules) {
    testing_support::HeadlessWorld w;
    // Must come before the run, as the log still holds whatever earlier tests recorded.
    events().clear();
    GetParam().run(w);
    // The world is still alive here, so hooks that run during its teardown cannot get into the
    // comparison.
    EXPECT_EQ(events(), GetParam().expected) << GetParam().rule;
}

const LifecycleCase kCases[] = {
    {"start runs before the first update; late after update",
     [](auto& w) {
         w.create("a").template addComponent<Recorder>();
         w.step(2);
     },
     {"0:a.create", "0:a.enable", "1:a.start", "1:a.update", "1:a.late", "2:a.update", "2:a.late"}},
    {"an object spawned mid-frame is created at once and starts next frame",
     [](auto& w) {
         w.create("spawner").template addComponent<Spawner>();
         w.step(2);
     },
     {"1:spawned.create", "1:spawned.enable", "2:spawned.start", "2:spawned.update", "2:spawned.late"}},
    {"destroy is deferred to the end of the frame; the target still updates that frame",
     [](auto& w) {
         auto& target = w.create("target");
         target.template addComponent<Recorder>();
         // The target was created first and has updated by the time the killer asks for its
         // destruction. Its late update still follows in frame 1, and only then come disable and
         // destroy.
         w.create("killer").template addComponent<DestroysTargetOnUpdate>()->target = &target;
         w.step(2);
     },
     {"0:target.create", "0:target.enable", "1:target.start", "1:target.update", "1:target.late",
      "1:target.disable", "1:target.destroy"}},
    {"deactivating stops updates and routines; reactivating resumes updates only",
     [](auto& w) {
         auto& o = w.create("t");
         o.template addComponent<Ticker>();
         o.template addComponent<UpdateRecorder>();
         w.step(2);
         // Frames 3 and 4 pass while inactive and log nothing. Frame 5 logs an update but no tick:
         // deactivating ended the routine, and onStart, which would start it again, does not run
         // twice.
         o.setActive(false);
         w.step(2);
         o.setActive(true);
         w.step(1);
     },
     {"1:t.tick", "1:t.update", "2:t.update", "2:t.tick", "5:t.update"}},
    {"execution order decides the update order, not creation order",
     [](auto& w) {
         // Created in the reverse of the expected order, so creation order alone would fail the
         // case.
         w.create("late").template addComponent<Late>();
         w.create("plain").template addComponent<UpdateRecorder>();
         w.create("early").template addComponent<Early>();
         w.step(1);
     },
     {"1:early.update", "1:plain.update", "1:late.update"}},
    {"a batch runs every created hook before any enable hook, and starts together",
     [](auto& w) {
         // Outside a batch each object is created and enabled before the next one exists, which
         // would give a.create, a.enable, b.create, b.enable.
         w.world().beginBatch();
         w.create("a").template addComponent<Recorder>();
         w.create("b").template addComponent<Recorder>();
         w.world().endBatch();
         w.step(1);
     },
     {"0:a.create", "0:b.create", "0:a.enable", "0:b.enable", "1:a.start", "1:b.start", "1:a.update",
      "1:b.update", "1:a.late", "1:b.late"}},
    {"a creation hook of a batch that adds components to its object brings them to life once",
     [](auto& w) {
         w.world().beginBatch();
         auto& o = w.create("host");
         // BringsCompanion logs nothing itself, so the eight create and enable pairs all belong to
         // the recorders it adds. A recorder brought to life a second time by the end of the batch
         // would show up as extra entries.
         o.template addComponent<BringsCompanion>();
         w.world().endBatch();
         w.step(1);
         EXPECT_EQ(o.template getComponents<Recorder>().size(), 8u);
     },
     {"0:host.create", "0:host.enable", "0:host.create", "0:host.enable", "0:host.create", "0:host.enable",
      "0:host.create", "0:host.enable", "0:host.create", "0:host.enable", "0:host.create", "0:host.enable",
      "0:host.create", "0:host.enable", "0:host.create", "0:host.enable", "1:host.start", "1:host.start",
      "1:host.start", "1:host.start", "1:host.start", "1:host.start", "1:host.start", "1:host.start",
      "1:host.update", "1:host.update", "1:host.update", "1:host.update", "1:host.update", "1:host.update",
      "1:host.update", "1:host.update", "1:host.late", "1:host.late", "1:host.late", "1:host.late", "1:host.late",
      "1:host.late", "1:host.late", "1:host.late"}},
    {"an object created inactive is created on activation and starts before its first update",
     [](auto& w) {
         w.world().beginBatch();
         auto& o = w.create("pooled");
         // Has to happen before the batch ends, or the recorder would get its create and enable
         // hooks in frame 0. Activation comes after one step, hence the "1:" on those hooks.
         o.setActive(false);
         o.template addComponent<Recorder>();
         w.world().endBatch();
         w.step(1);
         o.setActive(true);
         w.step(1);
     },
     {"1:pooled.create", "1:pooled.enable", "2:pooled.start", "2:pooled.update", "2:pooled.late"}},
    {"messages reach the object and, upwards, every ancestor; no receiver is fine",
     [](auto& w) {
         auto& root = w.create("root");
         auto& mid = w.create("mid");
         auto& leaf = w.create("leaf");
         mid.transform().setParent(&root.transform());
         leaf.transform().setParent(&mid.transform());
         root.template addComponent<MessageSink>();
         leaf.template addComponent<MessageSink>();
         // The root has a sink too, but a plain message stays on the leaf. The upward one passes
         // through mid, which has no sink, and goes on to the root.
         leaf.sendMessage("Die");
         leaf.sendMessageUpwards("PickUpItem", Argument(&root));
         mid.sendMessage("NobodyListens");
     },
     {"0:leaf.Die", "0:leaf.PickUpItem(root)", "0:root.PickUpItem(root)"}},
    {"a component disabled before its first frame starts only once re-enabled",
     [](auto& w) {
         auto* r = w.create("c").template addComponent<Recorder>();
         // Creation has already run the enable hook, so this logs a disable. The step that follows
         // logs nothing, and start waits for frame 2.
         r->setEnabled(false);
         w.step(1);
         r->setEnabled(true);
         w.step(1);
     },
     {"0:c.create", "0:c.enable", "0:c.disable", "1:c.enable", "2:c.start", "2:c.update", "2:c.late"}},
};

INSTANTIATE_TEST_SUITE_P(Rules, Lifecycle, ::testing::ValuesIn(kCases));

TEST(Lifecycle, WeakReferencesReadAsGoneAfterTheDestroyingFrame) {
    testing_support::HeadlessWorld w;
    auto& o = w.create("gone");
    Ref<Object> ref(&o);
    Ref<Recorder> comp(o.addComponent<Recorder>());
    w.world().destroy(o);
    // Asking for destruction outside a frame only marks the object; the next step carries it out,
    // and the component's reference goes with it.
    EXPECT_TRUE(ref) << "still there until the frame ends";
    w.step(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(comp);
    EXPECT_EQ(w.find("gone"), nullptr);
}

TEST(Lifecycle, DelayedDestroyHappensAtTheFirstFrameEndAfterTheDelay) {
    testing_support::HeadlessWorld w;
    Ref<Object> ref(&w.create("timed"));
    w.world().destroy(*ref, 0.5f);
    // Both counts depend on the step length of the headless world: 29 steps must stay short of the
    // 0.5 second delay, and the 30th must reach it.
    w.step(29);
    EXPECT_TRUE(ref);
    w.step(1);
    EXPECT_FALSE(ref);
}

}  // namespace
