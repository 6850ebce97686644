// Fences and bushes rustle for the player and the soldiers: a fence at most once a second
// whoever brushes it, a bush once a second for each body however many colliders it has;
// random presence keeps or removes a prop at the start.
#include <gtest/gtest.h>

#include "tests/world/world_fixture.h"
#include "world/obj_random_spawn_chance.h"

namespace world_test {
namespace {

constexpr const char* kSoldier = "Soldiers/SoldierDesert";

class Rustles : public WorldFixture {
protected:
    // A soldier standing well away from everything, with its back to the player.
    engine::Object& soldierAside(engine::Vector3 position) {
        engine::Object& soldier = place(kSoldier, position);
        ai(soldier).factionNum = 1;  // on the player's side: it neither shoots nor calls out
        return soldier;
    }
    // Moves a soldier to `feet` and counts the voices that start meanwhile.
    int voicesAfterMoving(engine::Object& soldier, engine::Vector3 feet) {
        const int before = voices();
        soldier.transform().setPosition(feet);
        headless.step(3);
        return voices() - before;
    }
};

TEST_F(Rustles, TwoSoldiersBrushingAFenceWithinASecondMakeOneRustle) {
    place("World/RustlingFence", {0, 0, 10});
    engine::Object& first = soldierAside({-20, 0, 20});
    engine::Object& second = soldierAside({20, 0, 20});
    headless.advance(1.2);  // past the first second of the level

    EXPECT_EQ(voicesAfterMoving(first, {-0.8f, 0, 10.4f}), 1);
    EXPECT_EQ(voicesAfterMoving(second, {0.8f, 0, 10.4f}), 0) << "within the second";
    headless.advance(1.2);
    voicesAfterMoving(first, {-20, 0, 20});
    EXPECT_EQ(voicesAfterMoving(first, {-0.8f, 0, 10.4f}), 1) << "a second later it rustles again";
    headless.advance(1.2);
    const int before = voices();
    stepPlayerTo({0, 0, 9.5f});
    EXPECT_EQ(voices() - before, 1) << "the player rustles it too";
}

TEST_F(Rustles, ABushRustlesOnceASecondForEachBodyThatPushesIn) {
    place("World/Bush", {0, 0, 10});
    engine::Object& first = soldierAside({-20, 0, 20});
    engine::Object& second = soldierAside({20, 0, 20});
    headless.advance(1.2);

    EXPECT_EQ(voicesAfterMoving(first, {0, 0, 10}), 1) << "a dozen colliders, one rustle";
    EXPECT_EQ(voicesAfterMoving(second, {0.3f, 0, 10.3f}), 1) << "another body rustles it at once";
    voicesAfterMoving(first, {-20, 0, 20});
    EXPECT_EQ(voicesAfterMoving(first, {0, 0, 10}), 0) << "the same body within its second";
}

TEST_F(Rustles, RandomPresenceKeepsOrRemovesItsObjectAtTheStart) {
    struct Case {
        float chance;
        bool kept;
    };
    for (const Case& c : {Case{1, true}, Case{0, false}}) {
        for (int run = 0; run < 20; ++run) {
            const engine::Ref<engine::Object> prop = &headless.create("Maybe");
            prop->addComponent<ObjRandomSpawnChance>()->randomSpawnChance = c.chance;
            headless.step(2);
            ASSERT_EQ(!named("Maybe").empty(), c.kept) << "chance " << c.chance << ", run " << run;
            if (prop) headless.world().destroy(*prop);  // one the roll removed is gone already
            headless.step();
        }
    }
}

}  // namespace
}  // namespace world_test
