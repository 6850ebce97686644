// References resolve across the whole file and, inside templates, to each copy's own objects.
#include <gtest/gtest.h>

#include "engine/content/scene_loader.h"
#include "engine/content/template_store.h"
#include "tests/engine/content/content_fixture.h"
#include "tests/engine/content/test_components.h"

namespace content_test {
namespace {

// The soldier aims at his own rifle and pairs with its sight.
constexpr const char* kSoldier = R"({"objects": [{"name": "Soldier",
    "components": [{"type": "Probe", "target": "rifle", "partner": "sight"}],
    "children": [{"id": "rifle", "name": "Rifle", "children": [
        {"id": "sight", "name": "Sight", "components": [{"type": "Probe"}]}]}]}]})";

// Every test here starts with the Soldier template on disk, whose ids "rifle" and "sight" refer to
// its own children.
class References : public ContentFixture {
protected:
    // Runs after the base constructor has set the content root, so the template lands in this
    // test's folder.
    void SetUp() override { write("resources/Soldier.json", kSoldier); }

    void load(const std::string& text) {
        ASSERT_TRUE(engine::buildSceneText(*world->activeScene(), text, "content/scenes/Refs.json").empty());
    }

    // Walks down from the given soldier and compares addresses, not names. Every copy has a
    // "Rifle" and a "Sight", so only identity can tell a link to its own parts from a link into
    // another copy.
    static void expectOwnParts(engine::Object& soldier) {
        const Probe& p = *soldier.getComponent<Probe>();
        engine::Object& rifle = soldier.transform().child(0)->object();
        engine::Object& sight = rifle.transform().child(0)->object();
        EXPECT_EQ(p.target.get(), &rifle);
        EXPECT_EQ(p.partner.get(), sight.getComponent<Probe>());
    }
};

// Hunter comes before Prey in the file, so ids can be resolved only once all objects are known.
// The same id serves both fields: target takes the object, partner the Probe on it.
TEST_F(References, ForwardReferencesResolve) {
    load(R"({"objects": [
        {"name": "Hunter", "components": [{"type": "Probe", "target": "prey", "partner": "prey"}]},
        {"id": "prey", "name": "Prey", "components": [{"type": "Probe"}]}]})");
    const Probe& hunter = *find("Hunter")->getComponent<Probe>();
    EXPECT_EQ(hunter.target.get(), find("Prey"));
    EXPECT_EQ(hunter.partner.get(), find("Prey")->getComponent<Probe>());
}

// Both copies come from one loaded template and carry the same ids, so each spawn must resolve
// them afresh.
TEST_F(References, EachSpawnedCopyPointsAtItsOwnObjects) {
    std::vector<std::string> errors;
    engine::TemplateRef soldier = engine::loadTemplate("Soldier", errors);
    ASSERT_TRUE(soldier) << ::testing::PrintToString(errors);
    engine::Object* first = engine::spawn(soldier, {1, 0, 0}, {});
    engine::Object* second = engine::spawn(soldier, {2, 0, 0}, {});
    ASSERT_NE(first, second);
    expectOwnParts(*first);
    expectOwnParts(*second);
}

// The two placed soldiers bring in "rifle" and "sight" twice without a duplicate id error, because
// ids belong to the file that declares them. The name given in the scene replaces the template's,
// which is why the paths end in Alpha and Bravo.
TEST_F(References, TemplatesPlacedInAFileKeepTheirOwnReferences) {
    load(R"({"objects": [
        {"name": "Squad", "children": [
            {"id": "alpha", "template": "Soldier", "name": "Alpha", "position": [1, 0, 0]},
            {"template": "Soldier", "name": "Bravo", "position": [2, 0, 0], "tag": "Rear"}]},
        {"name": "Sergeant", "components": [{"type": "Probe", "target": "alpha", "partner": "alpha"}]}]})");
    engine::Object* alpha = find("Squad/Alpha");
    engine::Object* bravo = find("Squad/Bravo");
    ASSERT_NE(alpha, nullptr);
    ASSERT_NE(bravo, nullptr);
    expectOwnParts(*alpha);
    expectOwnParts(*bravo);
    EXPECT_EQ(bravo->tag(), "Rear");
    EXPECT_FLOAT_EQ(bravo->transform().localPosition().x, 2);
    const Probe& sergeant = *find("Sergeant")->getComponent<Probe>();
    EXPECT_EQ(sergeant.target.get(), alpha);
    // The id "alpha" stands for the root of the placed copy, so partner must find the Probe that
    // the template put there and not the one on the sight.
    EXPECT_EQ(sergeant.partner.get(), alpha->getComponent<Probe>());
}

// Ids resolve on two levels here: "lead" belongs to Squad, while "rifle" and "sight" belong to
// each Soldier nested in it.
TEST_F(References, TemplateCopiesNestInsideTemplates) {
    write("resources/Squad.json", R"({"objects": [{"name": "Squad", "components": [{"type": "Probe", "target": "lead"}],
        "children": [{"id": "lead", "template": "Soldier", "name": "Lead"}, {"template": "Soldier"}]}]})");
    std::vector<std::string> errors;
    engine::TemplateRef squad = engine::loadTemplate("Squad", errors);
    ASSERT_TRUE(squad) << ::testing::PrintToString(errors);
    // The second round shows that spawning again does not link into the first squad.
    for (int copy = 0; copy < 2; ++copy) {
        engine::Object* root = engine::spawn(squad);
        engine::Object& lead = root->transform().child(0)->object();
        EXPECT_EQ(root->getComponent<Probe>()->target.get(), &lead);
        expectOwnParts(lead);
        // The second soldier has neither id nor name in the file, yet its inner references must
        // work just the same.
        expectOwnParts(root->transform().child(1)->object());
    }
}

}  // namespace
}  // namespace content_test
