// A sound scene lands in the objects and fields exactly as written.
#include <gtest/gtest.h>

#include "engine/content/scene_loader.h"
#include "engine/content/template_store.h"
#include "tests/engine/content/content_fixture.h"
#include "tests/engine/content/test_components.h"

namespace content_test {
namespace {

using engine::Quaternion;
using engine::Vector3;

// For unit quaternions the dot product is the cosine of half the angle between them, so a
// magnitude of 1 means no turn is left. Length counts too: {0, 0, 0, 2} against the identity gives
// 2 and fails, so this also catches a rotation that was not normalised.
void expectRotation(const Quaternion& actual, const Quaternion& wanted) {
    // q and -q are the same rotation.
    EXPECT_NEAR(std::abs(Quaternion::dot(actual, wanted)), 1.0f, 1e-5f);
}

void expectVector(const Vector3& actual, const Vector3& wanted) {
    EXPECT_FLOAT_EQ(actual.x, wanted.x);
    EXPECT_FLOAT_EQ(actual.y, wanted.y);
    EXPECT_FLOAT_EQ(actual.z, wanted.z);
}

class FieldKinds : public ContentFixture {
protected:
    // ASSERT macros return from the function they stand in, so this helper must return void. A
    // failure here ends load() but not the test that called it.
    void load(const std::string& text) {
        ASSERT_TRUE(engine::buildSceneText(*world->activeScene(), text, "content/scenes/Good.json").empty());
    }
};

TEST_F(FieldKinds, EveryKindReachesItsField) {
    // The asset and the template must be on disk before the load, since that is when the fields
    // naming them are resolved.
    write("../assets/notes/brief.txt", "hold the bridge");
    write("resources/Pickups/Medkit.json", R"({"objects": [{"name": "Medkit"}]})");
    // Crate refers to "a" and "b" before either is declared. The second Gear gives the other
    // accepted spellings: a number for the enum, x/y/z/w for the rotation and four numbers for the
    // colour.
    load(R"({"objects": [
        {"id": "crate", "name": "Crate", "components": [{"type": "Gear",
            "count": 7, "weight": 2.5, "armed": true, "label": "ammo box",
            "offset": [1, -2], "aim": [0.5, 0, 3], "facing": [0, 90, 0], "tint": [1, 0.5, 0],
            "stance": "Prone", "ammo": [30, 30, 12], "waypoints": ["a", null, "b"],
            "holder": "a", "probe": "b", "drop": "Pickups/Medkit", "notes": "notes/brief.txt"}]},
        {"id": "a", "name": "A"},
        {"id": "b", "name": "B", "components": [{"type": "LoudProbe"}]},
        {"name": "Other", "components": [{"type": "Gear", "stance": 5, "facing": {"x": 0, "y": 0, "z": 0, "w": 2},
                                          "tint": [0, 0, 1, 0.25], "weight": 4}]}
    ]})");
    engine::Object* a = find("A");
    engine::Object* b = find("B");
    const Gear& g = *find("Crate")->getComponent<Gear>();
    EXPECT_EQ(g.count, 7);
    EXPECT_FLOAT_EQ(g.weight, 2.5f);
    EXPECT_TRUE(g.armed);
    EXPECT_EQ(g.label, "ammo box");
    EXPECT_FLOAT_EQ(g.offset.x, 1);
    EXPECT_FLOAT_EQ(g.offset.y, -2);
    expectVector(g.aim, {0.5f, 0, 3});
    expectRotation(g.facing, Quaternion::euler(0, 90, 0));
    // Three numbers leave alpha at 1; the second object gives a fourth and gets 0.25.
    EXPECT_EQ(g.tint, engine::Color(1, 0.5f, 0, 1));
    EXPECT_EQ(g.stance, Stance::Prone);
    EXPECT_EQ(g.ammo, (std::vector<int>{30, 30, 12}));
    // The null entry keeps its place as an empty reference, so the list has three elements and "b"
    // stays at index 2.
    ASSERT_EQ(g.waypoints.size(), 3u);
    EXPECT_EQ(g.waypoints[0].get(), a);
    EXPECT_EQ(g.waypoints[1].get(), nullptr);
    EXPECT_EQ(g.waypoints[2].get(), b);
    EXPECT_EQ(g.holder.get(), a);
    // The JSON names an object, but the field receives the component found on that object.
    EXPECT_EQ(g.probe.get(), b->getComponent<LoudProbe>());
    EXPECT_EQ(g.drop.path, "Pickups/Medkit");
    // Fatal, because the blueprint is read through drop.data on the next line.
    ASSERT_TRUE(g.drop);
    EXPECT_EQ(g.drop.data->blueprint().objects.front().name, "Medkit");
    ASSERT_TRUE(g.notes);
    EXPECT_EQ(g.notes->text, "hold the bridge");

    const Gear& other = *find("Other")->getComponent<Gear>();
    EXPECT_EQ(other.stance, Stance::Crouching);  // by value, not by position
    expectRotation(other.facing, Quaternion::identity());  // normalised on the way in
    EXPECT_EQ(other.tint, engine::Color(0, 0, 1, 0.25f));
    EXPECT_EQ(other.count, 0);  // unset fields keep the class's defaults
}

TEST_F(FieldKinds, ObjectKeysAndHierarchy) {
    load(R"({"objects": [
        {"name": "Player", "tag": "Player", "layer": 11, "position": [0, 1, 0], "rotation": [0, 90, 0],
         "scale": [2, 2, 2], "children": [
            {"name": "Camera", "position": [0, 0.5, 0], "active": false,
             "components": [{"type": "Probe", "enabled": false, "speed": 3}]}]}
    ]})");
    engine::Object* player = find("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->tag(), "Player");
    EXPECT_EQ(player->layer(), 11);
    expectVector(player->transform().localPosition(), {0, 1, 0});
    expectRotation(player->transform().localRotation(), Quaternion::euler(0, 90, 0));
    expectVector(player->transform().localScale(), {2, 2, 2});

    // Checked before child(0) is asked for.
    ASSERT_EQ(player->transform().childCount(), 1u);
    // The camera is reached through its parent's transform, which also proves the nesting.
    engine::Object& camera = player->transform().child(0)->object();
    EXPECT_EQ(camera.name(), "Camera");
    EXPECT_FALSE(camera.activeSelf());
    // The height is 1 + 2 * 0.5 = 2. The parent's 90 degree turn about y does not move an offset
    // that lies along y.
    expectVector(camera.transform().position(), {0, 2, 0});  // local offset under the parent's scale
    const Probe& probe = *camera.getComponent<Probe>();
    EXPECT_FALSE(probe.enabled());
    EXPECT_FLOAT_EQ(probe.speed, 3);
}

}  // namespace
}  // namespace content_test
