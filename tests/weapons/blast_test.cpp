// Blasts among the game's soldiers: a soldier's dozen body parts make one target, hurt once;
// land mines going off under a soldier's feet or to a shot, on the ground they settle onto.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/audio/audio_source.h"
#include "engine/content/content_root.h"
#include "engine/content/template_store.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/sphere_collider.h"
#include "npc/waypoint_group.h"
#include "tests/npc/soldier_fixture.h"
#include "weapons/explosive_object.h"
#include "weapons/mine_explosion.h"
#include "weapons/player_hits.h"

namespace weapons_test {
namespace {

using engine::Vector3;

// The game's own templates; the soldier fixture swaps the content root for a copy of its own.
const std::filesystem::path kGameContent = engine::contentRoot();
// Path of the soldier template that these tests hand to spawnSoldier.
constexpr const char* kSoldier = "Soldiers/SoldierDesert";

// Adds the explosives to the soldier fixture's world. The tests place a barrel or mine, step the
// world so that it settles, set it off and read hit points afterwards.
class SoldierBlasts : public npc_test::SoldierFixture {
protected:
    // By the time this body runs the base fixture has swapped the content root, so the templates
    // are copied from the path saved at start-up into the new root. Without options the copy takes
    // the files directly in the folder but not those of its subfolders, and throws if a file is
    // already there.
    explicit SoldierBlasts(Navigation navigation = Navigation::Off) : SoldierFixture(navigation) {
        std::filesystem::copy(kGameContent / "resources/Explosives", engine::contentRoot() / "resources/Explosives");
    }
    // Loading problems are reported first and do not stop the test; a spawn that yields nothing
    // throws, since a function returning a reference cannot use a fatal ASSERT.
    engine::Object& place(const char* templatePath, Vector3 at) {
        std::vector<std::string> errors;
        engine::Object* o = engine::spawn(engine::loadTemplate(templatePath, errors), at, engine::Quaternion::identity());
        EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
        if (!o) throw std::runtime_error(templatePath);
        return *o;
    }
    // The nearest and farthest of a soldier's parts from a point.
    static std::pair<float, float> partDistances(engine::Object& soldier, Vector3 from) {
        // The start values lie beyond real distances, so the first part replaces both. A soldier
        // without parts would give 1e9 and 0.
        float nearest = 1e9f, farthest = 0;
        for (LocationDamage* p : soldier.getComponentsInChildren<LocationDamage>()) {
            const float d = Vector3::distance(p->transform().position(), from);
            nearest = std::min(nearest, d);
            farthest = std::max(farthest, d);
        }
        return {nearest, farthest};
    }
};

// With ten or more parts in reach, a blast per part would kill at twice the radius the
// weapon table gives; once per soldier, at its best-placed part, it kills at 3.5 m and nearer.
TEST_F(SoldierBlasts, ABarrelHurtsASoldierOnceAtItsNearestPartAndThePlayerInTheOpen) {
    // The two distances lie on either side of the 3.5 m at which 200 * (1 - d / 7) equals a
    // soldier's 100 hit points. At 5 m it gives about 57, which leaves him alive.
    struct Case {
        float ahead;
        bool dies;
    };
    for (const Case c : {Case{3.2f, true}, Case{5.0f, false}}) {
        SCOPED_TRACE(c.ahead);
        engine::Object& soldier = spawnSoldier(kSoldier, {0, 0, 0});
        // A soldier that dies is replaced by its dead body: hold it weakly.
        const engine::Ref<CharacterDamage> hp = &damage(soldier);
        // Two weak references are kept because the hit points and the soldier object are each
        // looked at after the blast, when either may be gone.
        const engine::Ref<engine::Object> body = &soldier;
        engine::Object& barrel = place("Explosives/ExplosiveBarrel", {0, 0.46f, c.ahead});
        // About 4 m to the barrel's side the player should lose roughly 85 points, so he survives
        // and the loss can be measured in full.
        player->transform().setPosition({4, 1, c.ahead});
        // The same player serves both rounds, so the first blast's loss has to be undone.
        fpsPlayer->hitPoints = 100;
        headless.step(2);
        // Distances are taken after the settling steps and before the blast, while the soldier
        // surely still has his parts.
        const Vector3 at = barrel.transform().position();
        const auto [nearest, farthest] = partDistances(soldier, at);
        const float playerDistance = Vector3::distance(player->transform().position(), at);
        barrel.getComponent<ExplosiveObject>()->ApplyDamage(100);
        headless.advance(0.3);

        // An empty reference means the dying soldier was already replaced, so it counts as dead
        // just as zero hit points do.
        EXPECT_EQ(!hp || hp->hitPoints <= 0, c.dies);
        if (!c.dies) {
            ASSERT_TRUE(hp);
            // A single hit must cost no more than the nearest part's share and no less than the
            // farthest one's. Several parts each passing on their damage would add up to more than
            // the upper bound.
            EXPECT_LE(100 - hp->hitPoints, 200 * (1 - nearest / 7) + 0.01f);
            EXPECT_GE(100 - hp->hitPoints, 200 * (1 - farthest / 7) - 0.01f);
        }
        EXPECT_NEAR(100 - fpsPlayer->hitPoints, 200 * (1 - playerDistance / 7), 0.5f);
        // A survivor must go before the next round, or he would stand on the spot where the next
        // soldier spawns. The step after it lets the removal finish.
        if (body) world.destroy(*body);
        headless.step();
    }
}

// Turns navigation on, which the walking test needs for its soldier to follow a route.
class Mines : public SoldierBlasts {
protected:
    Mines() : SoldierBlasts(Navigation::On) {}
    MineExplosion& mine(engine::Object& o) { return *o.getComponent<MineExplosion>(); }
};

// The route's points at 4 and 14 lie on either side of the mine at 9, so a soldier coming from the
// origin has to cross it.
TEST_F(Mines, ASoldierWalkingInSetsOneOffAfterItsBeepAndAShotAfterwardsDoesNothing) {
    engine::Object& route = headless.create("Route");
    for (const float z : {4.0f, 14.0f}) {
        engine::Object& point = headless.create("Point");
        point.transform().setParent(&route.transform());
        point.transform().setPosition({0, 0, z});
    }
    engine::Object& placed = place("Explosives/Mine", {0, 0.15f, 9});
    AI& brain = ai(spawnSoldier(kSoldier, {0, 0, 0}));
    const engine::Ref<CharacterDamage> hp = &damage(brain.object());
    brain.factionNum = 1;
    brain.walkSpeed = 4;
    brain.waypointGroup = route.addComponent<WaypointGroup>();
    MineExplosion& m = mine(placed);
    float triggeredAt = -1, explodedAt = -1;
    // Runs at most 600 frames and stops at the first one in which the blast sound has played. Both
    // times start at -1, meaning not yet seen, and the trigger time is stored once, on the first
    // frame that shows it.
    for (int frame = 0; frame < 60 * 10 && explodedAt < 0; ++frame) {
        headless.step();
        if (triggeredAt < 0 && m.triggered) triggeredAt = engine::Time::time();
        if (m.audioPlayed) explodedAt = engine::Time::time();
    }
    ASSERT_GE(triggeredAt, 0) << "the soldier never reached the mine";
    // Both times are read after whole frames, so the measured delay may be off by a frame or so.
    EXPECT_NEAR(explodedAt - triggeredAt, m.damageDelay, 0.03f);
    EXPECT_TRUE(!hp || hp->hitPoints <= 0);

    // Eight seconds are as long as the shot mine of the next test gets to disappear. The mine
    // still being found by name after them is what makes the following access to its collider
    // valid.
    hitPropByPlayer(placed, 30, fpsPlayer);
    headless.advance(8);
    ASSERT_EQ(named("Mine").size(), 1u) << "set off by its trigger, it stays where it was, hidden";
    EXPECT_FALSE(placed.getComponent<engine::BoxCollider>()->enabled());
}

// A shot skips the trigger: the sound plays within the hit itself and triggered stays false, but
// the damage still waits for damageDelay.
TEST_F(Mines, AShotOneFlashesAtOnceHurtsADelayLaterAndIsRemovedWhenItsSoundEnds) {
    const engine::Ref<CharacterDamage> hp = &damage(spawnSoldier(kSoldier, {0, 0, 0}));
    engine::Object& placed = place("Explosives/Mine", {1.9f, 0.15f, 0});
    headless.step(2);
    MineExplosion& m = mine(placed);
    hitPropByPlayer(placed, 1, fpsPlayer);
    EXPECT_TRUE(m.audioPlayed) << "any hit sets it off at once";
    EXPECT_FALSE(m.triggered);
    // Stops 0.05 s short of the delay, when the soldier must still be unhurt. The next 0.1 s ends
    // 0.05 s past it, so the damage has to fall between the two checks.
    headless.advance(m.damageDelay - 0.05f);
    ASSERT_TRUE(hp);
    EXPECT_EQ(hp->hitPoints, 100);
    headless.advance(0.1);
    EXPECT_TRUE(!hp || hp->hitPoints <= 0) << "its full damage, whatever the distance within its reach";
    headless.advance(8);
    EXPECT_TRUE(named("Mine").empty());
}

// Four barrels serve as gauges around one mine. With a trigger radius of 2, for example, the reach
// is 3 and they stand 1.5, 2.7, 3.4 and 2.7 m away, the last one behind the wall.
TEST_F(Mines, FullDamageInSightWithinOneAndAHalfTimesItsTriggerNothingBeyondOrBehindAWall) {
    engine::Object& placed = place("Explosives/Mine", {0, 0.15f, 0});
    headless.step(2);
    const float reach = 1.5f * mine(placed).radius;
    struct Target {
        Vector3 at;
        bool hurt;
    };
    const Target targets[] = {{{reach * 0.5f, 0.46f, 0}, true},
                              {{-(reach - 0.3f), 0.46f, 0}, true},
                              {{0, 0.46f, reach + 0.4f}, false},
                              {{0, 0.46f, -(reach - 0.3f)}, false}};
    engine::Object& wall = headless.create("Wall");
    // The wall is 1 m high, 2 m wide and 0.2 m thick, from z -0.9 to -0.7, and so crosses the line
    // to the fourth barrel. That barrel is as far off as the second, so the wall alone makes the
    // difference.
    wall.transform().setPosition({0, 0.5f, -0.8f});
    wall.addComponent<engine::BoxCollider>()->setSize({2, 1, 0.2f});
    std::vector<ExplosiveObject*> meters;
    for (const Target& t : targets) {
        meters.push_back(place("Explosives/ExplosiveBarrel", t.at).getComponent<ExplosiveObject>());
        // Raised hit points keep the barrels from going off themselves, which would add their own
        // blasts to the readings.
        meters.back()->hitPoints = 1000;
    }
    headless.step(2);
    // The barrels within its trigger may set it off before the shot does: either way it blasts within a second.
    mine(placed).ApplyDamage(1);
    headless.advance(1);
    // The expected damage is read from the mine after the blast, so the mine must still exist one
    // second later. Each hurt barrel loses exactly that amount, near or far.
    for (std::size_t i = 0; i < meters.size(); ++i)
        EXPECT_FLOAT_EQ(1000 - meters[i]->hitPoints, targets[i].hurt ? mine(placed).explosionDamage : 0) << i;
}

// The ray goes down through the same x and z at which the mine is placed, so the point and normal
// it finds are those the mine should take over.
TEST_F(Mines, ItSettlesOntoTheSlopeBelowIt) {
    engine::Object& ramp = headless.create("Ramp");
    ramp.transform().setPositionAndRotation({0, 0, 5}, engine::Quaternion::euler(-20, 0, 0));
    ramp.addComponent<engine::BoxCollider>()->setSize({4, 0.2f, 6});
    headless.step();
    engine::RaycastHit below;
    ASSERT_TRUE(engine::Physics::raycast({0, 3, 5}, Vector3::down(), below, 5, 1));
    engine::Object& placed = place("Explosives/Mine", {0, 1.5f, 5});
    headless.step(2);
    EXPECT_NEAR(Vector3::distance(placed.transform().position(), below.point), 0, 0.01f);
    // A dot product of 0.999 allows a tilt of about 2.5 degrees. A mine left upright on the 20
    // degree slope would give about 0.94 and fail.
    EXPECT_GT(Vector3::dot(placed.transform().up(), below.normal), 0.999f);
}

// One draw per mine: a mine never stays without its trigger, nor a trigger without its mine.
TEST_F(Mines, AMineWithAThirdsChanceIsThereInAboutAThirdOfLoadsWithItsTrigger) {
    // Lays a grid of ten by ten, 3 m apart: i = 37 goes to x 21 and z 29. The chance is set before
    // the first step, ahead of the draw.
    for (int i = 0; i < 100; ++i)
        mine(place("Explosives/Mine", {static_cast<float>(i % 10) * 3, 0.15f, 20.0f + (i / 10) * 3.0f}))
            .randomSpawnChance = 0.3f;
    headless.step(2);
    const std::size_t present = named("Mine").size();
    // Thirty of a hundred are expected with a standard deviation of about 4.6, so the bounds of 18
    // and 42 leave some 2.6 deviations on each side.
    EXPECT_GE(present, 18u);
    EXPECT_LE(present, 42u);
    EXPECT_EQ(named("Mine Trigger").size(), present);
}

}  // namespace
}  // namespace weapons_test
