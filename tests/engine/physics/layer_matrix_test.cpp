/*
 * Checks which layer and collider settings let a box rest on the ground and which let it fall
 * through. Each table row may change the settings before the fall, after the box has come to rest,
 * or not at all, and the final height tells the outcome. Several rows reuse layers 8 and 9 with
 * opposite expectations, so each needs a matrix without its predecessors' changes when they run in
 * one process.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/physics.h"
#include "tests/engine/physics/physics_scene.h"

namespace {

using namespace engine;
using physics_testing::PhysicsScene;

struct LayerCase {
    const char* name;
    int boxLayer;
    int groundLayer;
    // An empty callback is skipped. This one runs before time first advances, the next one once
    // the box rests.
    std::function<void(PhysicsScene&, Object& box, Object& ground)> beforeFall;
    std::function<void(PhysicsScene&, Object& box, Object& ground)> onceResting;
    bool restsOnGround;
};

// A box dropped onto the ground, with the matrix (or a collider pair) changed before it falls
// or while it already rests there: Bullet keeps existing pairs, so the latter needs a refilter.
const LayerCase kCases[] = {
    {"default layers collide", 0, 0, nullptr, nullptr, true},
    {"ignored pair falls through", 8, 9, [](auto&, auto&, auto&) { Physics::ignoreLayerCollision(8, 9); }, nullptr,
     false},
    {"the matrix is symmetric", 8, 9, [](auto&, auto&, auto&) { Physics::ignoreLayerCollision(9, 8); }, nullptr,
     false},
    {"another pair changes nothing", 8, 9, [](auto&, auto&, auto&) { Physics::ignoreLayerCollision(8, 10); },
     nullptr, true},
    {"ignored then restored", 8, 9,
     [](auto&, auto&, auto&) {
         Physics::ignoreLayerCollision(8, 9);
         Physics::ignoreLayerCollision(8, 9, false);
     },
     nullptr, true},
    {"ignored while resting", 8, 9, nullptr, [](auto&, auto&, auto&) { Physics::ignoreLayerCollision(8, 9); }, false},
    {"object moved to an ignored layer while resting", 8, 9,
     [](auto&, auto&, auto&) { Physics::ignoreLayerCollision(5, 9); },
     [](auto&, Object& box, auto&) { box.setLayer(5); }, false},
    {"collider pair ignored while resting", 0, 0, nullptr,
     [](auto&, Object& box, Object& ground) {
         // Both objects stay on layer 0, which still collides with itself; only this pair of
         // colliders is exempted.
         Physics::ignoreCollision(*box.getComponent<Collider>(), *ground.getComponent<Collider>());
     },
     false},
};

class LayerMatrix : public testing::TestWithParam<LayerCase> {};

TEST_P(LayerMatrix, DecidesWhetherTheBoxRestsOnTheGround) {
    const LayerCase& c = GetParam();
    PhysicsScene s;
    Object& ground = s.ground(c.groundLayer);
    Object& box = s.body("Box", {0, 1, 0}, c.boxLayer);
    if (c.beforeFall) c.beforeFall(s, box, ground);
    s.seconds(1.5);
    if (c.onceResting) {
        // Unless the box truly rested first, its later fall would not show that an existing
        // contact was cut.
        ASSERT_NEAR(box.transform().position().y, 0.5f, 0.05f);
        c.onceResting(s, box, ground);
    }
    // With nothing under it the box falls about 11 m in 1.5 s, far past the bound of -2.
    s.seconds(1.5);
    if (c.restsOnGround)
        EXPECT_NEAR(box.transform().position().y, 0.5f, 0.05f);
    else
        EXPECT_LT(box.transform().position().y, -2.0f);
    EXPECT_EQ(Physics::getIgnoreLayerCollision(c.boxLayer, c.groundLayer),
              Physics::getIgnoreLayerCollision(c.groundLayer, c.boxLayer));
}

INSTANTIATE_TEST_SUITE_P(Physics, LayerMatrix, testing::ValuesIn(kCases), [](const auto& info) {
    std::string n = info.param.name;
    // GoogleTest wants only letters, digits and underscores here, so "ignored while resting"
    // becomes "ignored_while_resting". Two rows must not end up with the same name.
    for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
});

}  // namespace
