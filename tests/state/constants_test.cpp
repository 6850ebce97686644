// The menu-flow globals keep their values across scene loads within one run and
// start from their initial values in a fresh one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>

#include "engine/content/content_root.h"
#include "state/constants.h"
#include "tests/support/headless_world.h"

namespace {

struct Field {
    const char* name;
    engine::ProcessStatic<int>* value;
    int initial;
};

// `dealPanelCounter` is the one entry that starts at -1, so a reset that simply zeroed everything
// would fail on it.
const Field kFields[] = {
    {"selectedMode", &Constants::selectedMode, 0},          {"selectedChapter", &Constants::selectedChapter, 0},
    {"selectedLevel", &Constants::selectedLevel, 0},        {"sceneToLoad", &Constants::sceneToLoad, 0},
    {"startingLevel", &Constants::startingLevel, 0},        {"highlighterPos", &Constants::highlighterPos, 0},
    {"dealPanelCounter", &Constants::dealPanelCounter, -1}, {"LS_BackButton", &Constants::LS_BackButton, 0},
};

// Scenes of a throw-away content folder for the length of one test.
class ContentRootOverride {
public:
    // Copies the old root before replacing it, so the destructor can put it back even when an
    // ASSERT leaves the test early.
    explicit ContentRootOverride(std::filesystem::path root) : previous_(engine::contentRoot()) {
        engine::setContentRoot(std::move(root));
    }
    ~ContentRootOverride() { engine::setContentRoot(previous_); }

private:
    std::filesystem::path previous_;
};

void expectInitialValues() {
    for (const Field& f : kFields) EXPECT_EQ(f.value->get(), f.initial) << f.name;
}

// A HeadlessWorld resets the process statics when it is built and when it is destroyed, so
// replacing it stands in for a new process.
TEST(Constants, KeepTheirValuesAcrossSceneLoadsAndStartAgainInAFreshRun) {
    auto headless = std::make_unique<testing_support::HeadlessWorld>();
    {
        const std::filesystem::path root = headless->folder() / "content";
        std::filesystem::create_directories(root / "scenes");
        for (const char* scene : {"Menu", "Level"})
            std::ofstream(root / "scenes" / (std::string(scene) + ".json")) << R"({"objects": [{"name": "Thing"}]})";
        // Declared in the inner scope so that the old root is back before `headless.reset()`
        // deletes the folder this one points into.
        ContentRootOverride content(root);

        expectInitialValues();
        // Gives the fields 10 to 17: all different and none an initial value, so neither a reset
        // nor a mix-up between two fields can pass.
        int next = 10;
        for (const Field& f : kFields) *f.value = next++;
        ASSERT_TRUE(headless->loadScene("Menu"));
        ASSERT_TRUE(headless->loadScene("Level"));
        next = 10;
        for (const Field& f : kFields) EXPECT_EQ(f.value->get(), next++) << f.name;
    }
    // The old world must go first. Assigning over it would build the new one while the old still
    // lived, and the old destructor would then reset the statics and clear the data folder under
    // it.
    headless.reset();
    headless = std::make_unique<testing_support::HeadlessWorld>();
    expectInitialValues();
}

}  // namespace
