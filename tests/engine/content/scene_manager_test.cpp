// Scene requests applied at the end of the frame: single, additive, asynchronous, failing.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/content/scenes.h"
#include "engine/core/time.h"
#include "engine/log/log.h"
#include "tests/engine/content/content_fixture.h"
#include "tests/engine/content/test_components.h"

namespace content_test {
namespace {

using engine::LoadMode;

// Every test here begins with Harbour already loaded and active. Three scene files are written
// first, so a test can ask for Bunker or Broken without preparing anything.
class SceneRequests : public ContentFixture {
protected:
    void SetUp() override {
        write("scenes/Harbour.json", R"({"objects": [{"name": "Crane", "components": [{"type": "Probe"}]}]})");
        write("scenes/Bunker.json", R"({"objects": [{"name": "Door", "components": [{"type": "Probe"}]}]})");
        // Valid JSON that names a known component, but speed holds a string where Probe has a
        // float. The load therefore fails while reading a field, not while parsing the text.
        write("scenes/Broken.json",
              R"({"objects": [{"name": "Door", "components": [{"type": "Probe", "speed": "x"}]}]})");
        // The request is only queued here. The frame that follows applies it, so without that
        // frame the assertion would still see the previous scene.
        engine::loadScene("Harbour");
        frames(1);
        ASSERT_EQ(engine::activeSceneName(), "Harbour");
    }
};

// One row per load mode, giving what must hold one frame after Bunker is requested while Harbour
// is active.
struct ModeCase {
    LoadMode mode;
    bool harbourStays;
    const char* activeAfter;
    bool restartsLevelTime;
};

class LoadModes : public SceneRequests, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(LoadModes, ReplaceOrAdd) {
    const ModeCase& c = GetParam();
    engine::Object& kept = world->createObject("Radio");
    // Radio was created while Harbour was active. Marking it as kept is what lets it outlive a
    // Single load, which removes Crane.
    world->keepAcrossLoads(kept);
    // Lets level time grow well above zero, so a restart to 0 and a clock that runs on give
    // clearly different readings.
    frames(30);
    float before = engine::Time::timeSinceLevelLoad();

    engine::loadScene("Bunker", c.mode);
    EXPECT_EQ(find("Door"), nullptr);  // not before the end of the frame
    frames(1);

    EXPECT_NE(find("Door"), nullptr);
    EXPECT_EQ(find("Crane") != nullptr, c.harbourStays);
    EXPECT_NE(find("Radio"), nullptr);
    EXPECT_EQ(engine::activeSceneName(), c.activeAfter);
    // The scene is swapped at the end of the frame, so no time has passed in the new level yet and
    // the reading is exactly 0. An additive load leaves the clock running, so it must exceed the
    // earlier value.
    if (c.restartsLevelTime)
        EXPECT_FLOAT_EQ(engine::Time::timeSinceLevelLoad(), 0);
    else
        EXPECT_GT(engine::Time::timeSinceLevelLoad(), before);
}

INSTANTIATE_TEST_SUITE_P(Modes, LoadModes,
                         ::testing::Values(ModeCase{LoadMode::Single, false, "Bunker", true},
                                           ModeCase{LoadMode::Additive, true, "Harbour", false}));

// Each scene is asked for both ways, and the synchronous and asynchronous rows expect the same
// message.
struct FailCase {
    const char* scene;
    bool async;
    const char* message;
};

class FailedRequests : public SceneRequests, public ::testing::WithParamInterface<FailCase> {};

TEST_P(FailedRequests, LeaveTheScenesAsTheyAre) {
    const FailCase& c = GetParam();
    engine::log::Capture log;
    // The setup frame has already logged Crane's create and enable hooks. Crane starts in the next
    // frame, so after clearing, "start Crane" is the only entry expected. A Door built halfway
    // from Broken would show up as an extra "create Door".
    hookJournal().clear();
    // Stays default-constructed in the synchronous rows, where it must read as neither failed nor
    // done. That is why c.async can serve as the expected value for both checks at the end.
    engine::AsyncLoad handle;
    if (c.async)
        handle = engine::loadSceneAsync(c.scene);
    else
        engine::loadScene(c.scene);
    frames(5);

    // Compares the whole list, so an error repeated in any of the five frames would fail too.
    EXPECT_EQ(log.lines(engine::log::Level::Error), std::vector<std::string>{c.message});
    EXPECT_EQ(engine::activeSceneName(), "Harbour");
    EXPECT_NE(find("Crane"), nullptr);
    EXPECT_EQ(world->scenes().size(), 2u);  // the kept-across-loads scene and Harbour
    EXPECT_EQ(hookJournal(), std::vector<std::string>{"start Crane"});
    EXPECT_EQ(handle.failed(), c.async);
    EXPECT_EQ(handle.isDone(), c.async);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailedRequests,
    ::testing::Values(FailCase{"Nowhere", false, "content/scenes/Nowhere.json: file not found"},
                      FailCase{"Nowhere", true, "content/scenes/Nowhere.json: file not found"},
                      FailCase{"Broken", false,
                               "content/scenes/Broken.json: object 'Door' component 'Probe' field 'speed': "
                               "expected float, got string"},
                      FailCase{"Broken", true,
                               "content/scenes/Broken.json: object 'Door' component 'Probe' field 'speed': "
                               "expected float, got string"}));

class AsyncLoads : public SceneRequests {
protected:
    // Writes Camp with objects named Tent0 up to Tent(objects - 1), each with a Probe. The comma
    // goes before every entry but the first, since JSON allows no trailing comma.
    void writeBigScene(int objects) {
        std::string text = R"({"objects": [)";
        for (int i = 0; i < objects; ++i)
            text += (i ? ", " : "") + std::string(R"({"name": "Tent)") + std::to_string(i) +
                    R"(", "components": [{"type": "Probe"}]})";
        write("scenes/Camp.json", text + "]}");
    }
};

TEST_F(AsyncLoads, ProgressRisesOverFramesWaitsAtNineTenthsThenActivates) {
    // Large enough to spread the load over several frames; the test needs at least three different
    // readings below 0.9.
    writeBigScene(300);
    engine::AsyncLoad load = engine::loadSceneAsync("Camp");
    std::vector<float> reading;
    int framesAtNineTenths = 0;
    // The cap of 100 frames turns a load that never finishes into a failed assertion instead of a
    // hang. The checks at the top of each pass show that nothing of Camp is visible while the load
    // is pending.
    for (int frame = 0; frame < 100 && !load.isDone(); ++frame) {
        EXPECT_EQ(find("Tent0"), nullptr);
        EXPECT_EQ(engine::activeSceneName(), "Harbour");
        // Readings of 0 are dropped because several in a row would break the strict rise checked
        // below. The wait at 0.9 is counted apart for the same reason.
        if (load.progress() == 0.9f) ++framesAtNineTenths;
        else if (load.progress() > 0) reading.push_back(load.progress());
        frames(1);
    }
    ASSERT_TRUE(load.isDone());
    EXPECT_FALSE(load.failed());
    EXPECT_EQ(load.progress(), 1.0f);
    EXPECT_EQ(framesAtNineTenths, 1);
    ASSERT_GE(reading.size(), 3u);
    // With less_equal, two equal neighbours count as out of order, so progress must rise strictly:
    // 0.2, 0.4, 0.4 would fail.
    EXPECT_TRUE(std::is_sorted(reading.begin(), reading.end(), std::less_equal<float>()))
        << ::testing::PrintToString(reading);
    EXPECT_LT(reading.back(), 0.9f);
    EXPECT_EQ(engine::activeSceneName(), "Camp");
    EXPECT_NE(find("Tent299"), nullptr);
    EXPECT_EQ(find("Crane"), nullptr);
    const auto& journal = hookJournal();
    // Tent299 is the last object in the file, so its enable entry shows that activation ran
    // through the whole scene before the handle reported done.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "enable Tent299"), journal.end());
}

TEST_F(AsyncLoads, ASecondRequestWhileOneIsPendingIsRefused) {
    engine::log::Capture log;
    engine::AsyncLoad first = engine::loadSceneAsync("Bunker", LoadMode::Additive);
    // This test never writes Camp.json, yet the expected message is about Bunker still loading.
    // The refusal comes inside the call, so the handle is done and failed before any frame runs.
    engine::AsyncLoad second = engine::loadSceneAsync("Camp");
    EXPECT_TRUE(second.isDone());
    EXPECT_TRUE(second.failed());
    EXPECT_EQ(log.lines(engine::log::Level::Warning),
              std::vector<std::string>{"scene 'Camp' not loaded: scene 'Bunker' is still loading"});
    for (int frame = 0; frame < 10 && !first.isDone(); ++frame) frames(1);
    EXPECT_FALSE(first.failed());
    EXPECT_NE(find("Door"), nullptr);
    // Bunker was added to Harbour, so Harbour remains the active scene even after the first load
    // completes.
    EXPECT_EQ(engine::activeSceneName(), "Harbour");
    EXPECT_EQ(world->findScene("Camp"), nullptr);
}

}  // namespace
}  // namespace content_test
