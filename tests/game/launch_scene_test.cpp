// The start-up scene hands over to the game's first scene after its own objects started.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/content/content_root.h"
#include "engine/content/scenes.h"
#include "engine/log/log.h"
#include "game/launch_scene.h"
#include "tests/support/headless_world.h"

namespace {

class LaunchSceneTest : public ::testing::Test {
protected:
    // The content root in force is saved in the initialiser list, before the body points the
    // engine at the world's own folder. Read any later, it would be the temporary path, and the
    // destructor would restore that for the tests that follow.
    LaunchSceneTest() : previousRoot(engine::contentRoot()) {
        std::filesystem::create_directories(w.folder() / "content" / "scenes");
        engine::setContentRoot(w.folder() / "content");
        write("Next", R"({"objects": [{"name": "Arrived"}]})");
    }
    ~LaunchSceneTest() override { engine::setContentRoot(previousRoot); }

    // The stream is a temporary, closed at the end of the statement, so the JSON is on disk before
    // loadScene() reads it. The scenes folder must already exist, because std::ofstream creates no
    // directories.
    void write(const std::string& scene, const std::string& json) { std::ofstream(engine::sceneFile(scene)) << json; }

    testing_support::HeadlessWorld w;
    std::filesystem::path previousRoot;
    engine::log::Capture log;
};

TEST_F(LaunchSceneTest, LoadsTheNamedSceneOnceTheStartSceneHasStarted) {
    write("Boot", R"({"objects": [{"name": "Boot", "components": [{"type": "LaunchScene", "scene": "Next"}]}]})");
    ASSERT_TRUE(w.loadScene("Boot"));
    w.step();
    EXPECT_EQ(engine::activeSceneName(), "Next");
    EXPECT_NE(w.find("Arrived"), nullptr);
}

TEST_F(LaunchSceneTest, NamingNoSceneStaysAndSaysSo) {
    write("Boot", R"({"objects": [{"name": "Boot", "components": [{"type": "LaunchScene"}]}]})");
    ASSERT_TRUE(w.loadScene("Boot"));
    // The second frame gives a late hand-over the chance to show itself.
    w.step(2);
    EXPECT_EQ(engine::activeSceneName(), "Boot");
    EXPECT_TRUE(log.contains("LaunchScene on 'Boot' names no scene"));
}

}  // namespace
