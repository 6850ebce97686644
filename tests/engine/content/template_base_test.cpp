// A template based on another: one body, each variant changing fields of named parts and adding
// components and parts, every copy pointing at its own objects.
#include <gtest/gtest.h>

#include "engine/content/scene_loader.h"
#include "tests/engine/content/content_fixture.h"
#include "tests/engine/content/test_components.h"

namespace content_test {
namespace {

constexpr const char* kBody = R"({"objects": [{"name": "Body", "children": [
    {"id": "hips", "name": "Hips", "layer": 4, "children": [
        {"name": "Chest", "components": [{"type": "Probe", "speed": 1}, {"type": "Gear", "count": 3}]}]}]}]})";

// Changes the chest's speed (its count stays), adds a Gear to the hips and a rifle to the chest;
// the references name the body's own "hips" and the soldier's root.
constexpr const char* kSoldier = R"({"objects": [{"template": "Body", "name": "Soldier", "id": "soldier",
    "components": [{"type": "Probe", "speed": 5}],
    "overrides": {
        "Hips": {"layer": 13, "components": [{"type": "Gear", "label": "belt", "holder": "soldier"}]},
        "Hips/Chest": {"components": [{"type": "Probe", "speed": 9, "target": "hips"}],
                       "children": [{"name": "Rifle"}]}}}]})";

// A base of a base: the body's ids reach this far.
constexpr const char* kVeteran = R"({"objects": [{"template": "Soldier", "name": "Veteran",
    "overrides": {"Hips/Chest": {"components": [{"type": "Probe", "speed": 12}]},
                  "Hips/Chest/Rifle": {"active": false}}}]})";

class TemplateBase : public ContentFixture {
protected:
    void SetUp() override {
        write("resources/Body.json", kBody);
        write("resources/Soldier.json", kSoldier);
        write("resources/Veteran.json", kVeteran);
        auto errors = engine::buildSceneText(*world->activeScene(), R"({"objects": [
            {"template": "Body", "name": "Plain"}, {"template": "Soldier"}, {"template": "Soldier", "name": "Second"},
            {"template": "Veteran"}]})", "content/scenes/Camp.json");
        ASSERT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
    }
};

TEST_F(TemplateBase, OverridesChangeNamedPartsAndAddWhatTheBodyLacks) {
    engine::Object& chest = *find("Soldier/Hips/Chest");
    EXPECT_EQ(find("Soldier/Hips")->layer(), 13);
    EXPECT_EQ(chest.getComponent<Probe>()->speed, 9);
    EXPECT_EQ(chest.getComponent<Gear>()->count, 3) << "fields left out keep the body's values";
    EXPECT_EQ(chest.components().size(), 2u) << "an entry of the body's type changes it, adds no second one";
    EXPECT_NE(find("Soldier/Hips/Chest/Rifle"), nullptr);
    EXPECT_EQ(find("Soldier")->getComponent<Probe>()->speed, 5);
    const Gear& belt = *find("Soldier/Hips")->getComponent<Gear>();
    EXPECT_EQ(belt.label, "belt");
    EXPECT_EQ(belt.holder.get(), find("Soldier"));
}

TEST_F(TemplateBase, TheBaseItselfStaysAsWritten) {
    EXPECT_EQ(find("Plain/Hips")->layer(), 4);
    EXPECT_EQ(find("Plain/Hips/Chest")->getComponent<Probe>()->speed, 1);
    EXPECT_EQ(find("Plain/Hips")->getComponent<Gear>(), nullptr);
    EXPECT_EQ(find("Plain/Hips/Chest/Rifle"), nullptr);
    EXPECT_EQ(find("Plain")->getComponent<Probe>(), nullptr);
}

TEST_F(TemplateBase, ReferencesOfEachCopyNameItsOwnObjects) {
    EXPECT_EQ(find("Soldier/Hips/Chest")->getComponent<Probe>()->target.get(), find("Soldier/Hips"));
    EXPECT_EQ(find("Second/Hips/Chest")->getComponent<Probe>()->target.get(), find("Second/Hips"));
    EXPECT_EQ(find("Second/Hips")->getComponent<Gear>()->holder.get(), find("Second"));
}

TEST_F(TemplateBase, ABaseOfABaseKeepsItsOverridesUnderTheNewOnes) {
    engine::Object& chest = *find("Veteran/Hips/Chest");
    EXPECT_EQ(chest.getComponent<Probe>()->speed, 12);
    EXPECT_EQ(chest.getComponent<Probe>()->target.get(), find("Veteran/Hips"));
    EXPECT_EQ(find("Veteran/Hips")->layer(), 13);
    // Finding by path skips inactive objects: reach the rifle through its parent.
    ASSERT_EQ(chest.transform().childCount(), 1u);
    engine::Object& rifle = chest.transform().child(0)->object();
    EXPECT_EQ(rifle.name(), "Rifle");
    EXPECT_FALSE(rifle.activeSelf());
}

}  // namespace
}  // namespace content_test
