// Blasts and arrows: damage falling off with distance in the blast's line of sight,
// what it hurts by layer, chain reactions, a grenade's fuse, and an arrow's look-ahead and
// damage at full draw.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "state/layers.h"
#include "tests/support/game_world.h"
#include "weapons/arrow_object.h"
#include "weapons/explosive_object.h"
#include "weapons/grenade_object.h"
#include "weapons/mine_explosion.h"

namespace weapons_test {
namespace {

// Puts everything at height 1, so distances between targets depend on x and z alone.
std::string at(float x, float z) { return "[" + std::to_string(x) + ", 1, " + std::to_string(z) + "]"; }

// An explosive barrel, tough enough not to go off itself when the test only measures what it takes.
std::string barrel(const std::string& name, float x, float z, float hitPoints) {
    return R"({"name": ")" + name + R"(", "position": )" + at(x, z) + R"(, "components": [
        {"type": "BoxCollider", "size": [0.6, 0.9, 0.6]}, {"type": "AudioSource", "playOnAwake": false},
        {"type": "ExplosiveObject", "hitPoints": )" + std::to_string(hitPoints) + "}]}";
}

class Blasts : public ::testing::Test {
protected:
    // A failed ASSERT leaves only this helper, not the test that called it. The step at the end
    // lets the components start before a test acts on them.
    void load(const std::string& objects) {
        const auto errors = w.loadSceneJson(R"({"objects": [)" + objects + "]}");
        ASSERT_TRUE(errors.empty()) << errors.front();
        w.step();
    }
    ExplosiveObject& explosive(std::string_view name) { return *w.find(name)->getComponent<ExplosiveObject>(); }

    testing_support::GameWorld w;
};

// Sets off one barrel among several and reads the damage from the hit points the others lose.
TEST_F(Blasts, DamageFallsOffLinearlyToTheRadiusInTheLineOfSightOnly) {
    struct Target {
        const char* name;
        float x;
        float damage;
    };
    const Target targets[] = {{"At 3.5", 3.5f, 100}, {"At 6", -6, 200.0f / 7}, {"Just Past", 6.97f, 0}};
    std::string scene = barrel("Source", 0, 0, 1);
    for (const Target& t : targets) scene += "," + barrel(t.name, t.x, 0, 1000);
    // A wall between the source and a target 3 m away along z, a loose crate before one along -z.
    scene += "," + barrel("Behind The Wall", 0, 3, 1000) +
             R"(, {"name": "Wall", "position": [0, 1, 1.5], "components": [{"type": "BoxCollider", "size": [3, 3, 0.3]}]})";
    scene += "," + barrel("Behind The Crate", 0, -3, 1000) + R"(, {"name": "Crate", "position": [0, 1, -1.5],
        "components": [{"type": "Rigidbody", "mass": 2}, {"type": "BoxCollider", "size": [0.8, 0.8, 0.8]}]})";
    load(scene);
    // One hit point against 5 damage is sure to set the source off. The blast follows about 0.2 s
    // later, so 0.3 s is enough to see its effect.
    explosive("Source").ApplyDamage(5);
    w.advance(0.3);
    for (const Target& t : targets) EXPECT_NEAR(1000 - explosive(t.name).hitPoints, t.damage, 0.05f) << t.name;
    EXPECT_EQ(explosive("Behind The Wall").hitPoints, 1000) << "no line of sight, no damage";
    EXPECT_EQ(explosive("Behind The Crate").hitPoints, 1000) << "a loose body shields as a wall does";
    // The crate stands at z -1.5 from the source, so away from the blast means a negative z speed.
    EXPECT_LT(w.find("Crate")->getComponent<engine::Rigidbody>()->velocity().z, -1) << "and is thrown away from the blast";
}

// Puts like barrels at the same distance on different layers, so the layer is what decides. Of
// these four only the World layer takes damage.
TEST_F(Blasts, WhatATargetTakesGoesByItsLayer) {
    struct Case {
        const char* name;
        int layer;
        bool damaged;
    };
    const Case cases[] = {{"World", layer::World, true}, {"Sight Blocker", layer::SightBlocker, false},
                          {"Breakable", layer::Breakable, false}, {"Content Blocker", 28, false}};
    std::string scene = barrel("Source", 0, 0, 1);
    float angle = 0;
    for (const Case& c : cases) {
        // Steps of 1.5 radians on a circle of 3 m put the targets near (3, 0), (0.2, 3), (-3, 0.4)
        // and (-0.6, -2.9), so none stands in front of another.
        std::string target = barrel(c.name, 3 * std::cos(angle), 3 * std::sin(angle), 1000);
        // Position 1 is just behind the opening brace, so the layer becomes the first member of
        // the barrel's JSON.
        target.insert(1, R"("layer": )" + std::to_string(c.layer) + ", ");
        scene += "," + target;
        angle += 1.5f;
    }
    scene += R"(, {"name": "Mine", "position": [-3, 1, -1], "components": [
        {"type": "BoxCollider", "size": [0.3, 0.3, 0.3]}, {"type": "AudioSource", "playOnAwake": false},
        {"type": "MineExplosion", "initPosMask": 0}]})";
    load(scene);
    explosive("Source").ApplyDamage(5);
    w.advance(0.3);
    for (const Case& c : cases) EXPECT_EQ(explosive(c.name).hitPoints < 1000, c.damaged) << c.name;
    EXPECT_TRUE(w.find("Mine")->getComponent<MineExplosion>()->detonated) << "a mine in the world goes off with it";
}

// The second barrel is never damaged by the test itself; only the first one's blast can set it
// off, and its own delay starts then. The blasts are expected at about 0.2 s and 0.4 s.
TEST_F(Blasts, ABarrelBesideAnotherSetsItOffADelayLater) {
    load(barrel("First", 0, 0, 10) + "," + barrel("Second", 2, 0, 10));
    explosive("First").ApplyDamage(20);
    const float start = engine::Time::time();
    // -1 stands for not yet. If a barrel never goes off, the loop ends after 60 frames and the
    // checks below fail on that value.
    float firstAt = -1, secondAt = -1;
    for (int frame = 0; frame < 60 && secondAt < 0; ++frame) {
        w.step();
        if (firstAt < 0 && explosive("First").audioPlayed) firstAt = engine::Time::time() - start;
        if (explosive("Second").audioPlayed) secondAt = engine::Time::time() - start;
    }
    EXPECT_NEAR(firstAt, 0.2f, 0.02f);
    EXPECT_NEAR(secondAt - firstAt, 0.2f, 0.02f);
}

TEST_F(Blasts, AGrenadeGoesOffItsFuseAndTheDelayAfterItIsThrown) {
    load(R"({"name": "Grenade", "position": [0, 1, 0], "components": [
        {"type": "SphereCollider", "radius": 0.05}, {"type": "AudioSource", "playOnAwake": false},
        {"type": "ExplosiveObject", "hitPoints": 1}, {"type": "GrenadeObject"}]})");
    auto* grenade = w.find("Grenade")->getComponent<GrenadeObject>();
    grenade->Activate(2);
    // The clock starts with the fuse. The 5 s limit in the loop ends the test if the grenade never
    // goes off.
    const float thrown = engine::Time::time();
    while (!explosive("Grenade").audioPlayed && engine::Time::time() - thrown < 5) w.step();
    // The fuse of 2 s plus the 0.2 s that an explosive waits before its blast.
    EXPECT_NEAR(engine::Time::time() - thrown, 2.2f, 0.04f);
}

// The arrow gets a single step after it is set up, so the hit has to come from the look-ahead, not
// from a flight to the target.
TEST(Arrows, AFullDrawLooksFurtherAheadAndHitsHarder) {
    testing_support::GameWorld w;
    const auto errors = w.loadSceneJson(R"({"objects": [
        {"name": "Target", "position": [0, 1, 1.5], "components": [
            {"type": "BoxCollider", "size": [2, 2, 0.2]}, {"type": "AudioSource", "playOnAwake": false},
            {"type": "ExplosiveObject", "hitPoints": 1000}]},
        {"name": "Arrow", "position": [0, 1, 0], "components": [
            {"type": "Rigidbody", "useGravity": false, "isKinematic": true}, {"type": "BoxCollider", "size": [0.05, 0.05, 0.8]},
            {"type": "ArrowObject"}]}]})");
    ASSERT_TRUE(errors.empty()) << errors.front();
    w.step();
    ArrowObject& arrow = *w.find("Arrow")->getComponent<ArrowObject>();
    arrow.InitializeProjectile();
    // Both values are set by hand after InitializeProjectile and before the step that uses them,
    // in place of a real draw of the bow.
    arrow.damageAddAmt = arrow.damageAdd;  // drawn all the way
    arrow.velFactor = 1;
    w.step();
    // The target's centre is at 1.5 m and it is 0.2 m thick, so its near face is at 1.4 m, within
    // reach at full draw.
    ASSERT_TRUE(arrow.hit) << "1.6 m of look-ahead reach the target 1.4 m away";
    EXPECT_EQ(1000 - w.find("Target")->getComponent<ExplosiveObject>()->hitPoints, 70);
    EXPECT_EQ(w.find("Arrow")->tag(), "Usable") << "stuck, it can be picked up";
}

}  // namespace
}  // namespace weapons_test
