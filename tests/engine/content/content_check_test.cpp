// The content check reads every scene and template and reports every fault once, building nothing.
#include <gtest/gtest.h>

#include "engine/content/content_check.h"
#include "engine/content/content_root.h"
#include "tests/engine/content/content_fixture.h"
#include "tests/engine/content/test_components.h"

namespace content_test {
namespace {

using ContentCheck = ContentFixture;

// The scene holds nothing but a reference to the template, so an empty result shows that the
// template was both found and accepted.
TEST_F(ContentCheck, SoundContentHasNoErrors) {
    write("resources/Soldiers/Rifleman.json",
          R"({"objects": [{"name": "Rifleman", "components": [{"type": "Probe"}]}]})");
    write("scenes/Camp.json", R"({"objects": [{"template": "Soldiers/Rifleman"}]})");
    EXPECT_EQ(engine::checkAllContent(contentRoot), std::vector<std::string>{});
}

// Rifleman's bad speed can be met three times: in its own file, through Camp and through Harbour.
// It must still be listed once, under the template's own path.
TEST_F(ContentCheck, ReportsEveryFaultOnceAndRunsNothing) {
    write("resources/Soldiers/Rifleman.json",
          R"({"objects": [{"name": "Rifleman", "components": [{"type": "Probe", "speed": "quick"}]}]})");
    write("resources/Pair.json", R"({"objects": [{"name": "One"}, {"name": "Two"}]})");
    write("scenes/Camp.json", R"({"objects": [{"template": "Soldiers/Rifleman"}, {"name": "Fire",
        "components": [{"type": "Campfire"}]}]})");
    write("scenes/Harbour.json", R"({"objects": [{"template": "Soldiers/Rifleman"}]})");
    std::size_t before = objectCount();

    // Borrowing the root must not move the game's: it is put back afterwards.
    engine::setContentRoot(folder / "elsewhere");
    // The root is passed in while the engine's own setting points elsewhere, so the check has to
    // read the folder it was given.
    auto errors = engine::checkAllContent(contentRoot);

    // The order is part of the expectation: templates come before scenes, and within the templates
    // Pair comes before Soldiers/Rifleman. Harbour has no fault of its own, so it has no line.
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "content/resources/Pair.json: a template holds exactly one root object, found 2",
                          "content/resources/Soldiers/Rifleman.json: object 'Rifleman' component 'Probe' field "
                          "'speed': expected float, got string",
                          "content/scenes/Camp.json: object 'Fire': unknown component type 'Campfire'",
                      }));
    EXPECT_EQ(engine::contentRoot(), folder / "elsewhere");
    EXPECT_EQ(objectCount(), before);
    EXPECT_TRUE(hookJournal().empty());
}

}  // namespace
}  // namespace content_test
