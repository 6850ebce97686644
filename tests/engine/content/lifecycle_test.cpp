// Hook order of loaded and spawned objects.
#include <gtest/gtest.h>

#include "engine/content/scene_loader.h"
#include "engine/content/template_store.h"
#include "tests/engine/content/content_fixture.h"
#include "tests/engine/content/test_components.h"

namespace content_test {
namespace {

using Journal = std::vector<std::string>;
using Lifecycle = ContentFixture;

// C is a child of B, so the expected order is that of the document, parent before child. Creation
// finishes for all three objects before the first enable, so a create hook cannot count on another
// object being enabled.
TEST_F(Lifecycle, EveryCreatedHookOfALoadRunsBeforeAnyEnableOrStart) {
    auto errors = engine::buildSceneText(*world->activeScene(), R"({"objects": [
        {"name": "A", "components": [{"type": "Probe"}]},
        {"name": "B", "components": [{"type": "Probe"}], "children": [{"name": "C", "components": [{"type": "Probe"}]}]}
    ]})", "content/scenes/Order.json");
    ASSERT_TRUE(errors.empty());
    EXPECT_EQ(hookJournal(), (Journal{"create A", "create B", "create C", "enable A", "enable B", "enable C"}));
    // Emptied so that the next check sees only what the frame adds.
    hookJournal().clear();
    frames(1);
    EXPECT_EQ(hookJournal(), (Journal{"start A", "start B", "start C"}));
}

TEST_F(Lifecycle, SpawnedCopyWakesInsideSpawnAndStartsNextFrame) {
    // The template's own position differs from the spawn position on each axis, so a copy that
    // ignored the requested pose would be noticed.
    write("resources/Grenade.json", R"({"objects": [{"name": "Grenade", "position": [9, 9, 9],
        "components": [{"type": "Probe"}], "children": [{"name": "Pin", "components": [{"type": "Probe"}]}]}]})");
    std::vector<std::string> errors;
    engine::TemplateRef grenade = engine::loadTemplate("Grenade", errors);
    ASSERT_TRUE(grenade) << ::testing::PrintToString(errors);
    // This is not the active scene, so the copy can land here only by following its parent.
    engine::Scene& other = world->createScene("Other");
    engine::Object& hand = world->createObject("Hand", &other);
    hand.transform().setPosition({0, 1, 0});
    frames(1);
    hookJournal().clear();

    engine::Object* copy = engine::spawn(grenade, {3, 1, 0}, engine::Quaternion::euler(0, 90, 0), &hand.transform());

    EXPECT_EQ(hookJournal(), (Journal{"create Grenade", "create Pin", "enable Grenade", "enable Pin"}));
    EXPECT_EQ(&copy->scene(), &other);
    EXPECT_EQ(copy->transform().parent(), &hand.transform());
    EXPECT_FLOAT_EQ(copy->transform().position().x, 3);
    // The spawn position is in world space: with the hand at height 1, a requested height of 1
    // leaves a local height of 0.
    EXPECT_FLOAT_EQ(copy->transform().localPosition().y, 0);
    hookJournal().clear();
    frames(1);
    EXPECT_EQ(hookJournal(), (Journal{"start Grenade", "start Pin"}));
}

TEST_F(Lifecycle, SpawnWithoutPoseKeepsTheTemplatesOwn) {
    write("resources/Flag.json", R"({"objects": [{"name": "Flag", "position": [4, 0, 2]}]})");
    std::vector<std::string> errors;
    // With neither pose nor parent given, the copy goes to the active scene at the template's
    // position.
    engine::Object* flag = engine::spawn(engine::loadTemplate("Flag", errors));
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(&flag->scene(), world->activeScene());
    EXPECT_FLOAT_EQ(flag->transform().position().x, 4);
    EXPECT_FLOAT_EQ(flag->transform().position().z, 2);
}

}  // namespace
}  // namespace content_test
