// Soldiers on a navigation mesh against the fixture's player: what they notice, how they walk
// their routes, follow orders, engage and stop.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "npc/npc_attack.h"
#include "npc/npc_registry.h"
#include "npc/waypoint_group.h"
#include "player/fps_rigid_body_walker.h"
#include "tests/npc/soldier_fixture.h"
#include "weapons/player_weapons.h"
#include "weapons/weapon_behavior.h"

namespace npc_test {
namespace {

constexpr const char* kDesert = "Soldiers/SoldierDesert";

// Ties the fixture's soldiers and player to a registry on a navigation mesh. Most tests follow one
// path: place the player, spawn a soldier, let game time run with headless.advance, then read the
// soldier's public fields. World, clock and player are shared within a test, so loops over several
// cases destroy their soldier before the next one.
class Battle : public SoldierFixture {
protected:
    Battle() : SoldierFixture(Navigation::On) {
        registry = headless.create(NPCRegistry::kObjectName).addComponent<NPCRegistry>();
        walker = player->getComponent<FPSRigidBodyWalker>();
        // The tests set the player's stance themselves; the walker would reset it from the input.
        walker->setEnabled(false);
        // One frame passes with the registry in place and the walker off before a test body spawns
        // its first soldier.
        headless.step();
    }

    // A soldier of `faction` at `position`, facing +z, whose spawn routine has not chosen yet.
    AI& soldier(engine::Vector3 position, int faction = 2) {
        // The faction is written right after the spawn, with no frame in between, so whatever the
        // soldier picks in later frames is picked under the wanted faction. The default 2 is
        // hostile to the player; the tests use 1 for a friend.
        AI& brain = ai(spawnSoldier(kDesert, position));
        brain.factionNum = faction;
        return brain;
    }
    // Takes the point under the player's feet; the transform itself sits 1 m higher, so {0, 0, 10}
    // puts it at {0, 1, 10}.
    void placePlayer(engine::Vector3 feet) { player->transform().setPosition(feet + engine::Vector3{0, 1, 0}); }
    // A soldier's transform is already at its feet, so it compares with ground points without an
    // offset.
    engine::Vector3 feetOf(const AI& brain) const { return brain.transform().position(); }

    // A gun in the player's hands that only carries the time of its last shot.
    WeaponBehavior& playerGun(AI& brain) {
        engine::Object& holder = headless.create("Gun Holder");
        // The holder is switched off before it gets its components, so neither is added to an
        // active object. Each call builds a fresh gun, and a shot time set in one case does not
        // carry over to the next.
        holder.setActive(false);
        auto* inventory = holder.addComponent<PlayerWeapons>();
        auto* gun = holder.addComponent<WeaponBehavior>();
        inventory->CurrentWeaponBehaviorComponent = gun;
        brain.PlayerWeaponsComponent = inventory;
        return *gun;
    }

    // Sizes are full edge lengths: a wall 3 m high centred at y 1.5 reaches from the ground to y
    // 3.
    engine::Object& wall(engine::Vector3 centre, engine::Vector3 size) {
        engine::Object& w = headless.create("Wall");
        w.transform().setPosition(centre);
        w.addComponent<engine::BoxCollider>()->setSize(size);
        return w;
    }

    NPCRegistry* registry = nullptr;
    FPSRigidBodyWalker* walker = nullptr;
};

float now() { return engine::Time::time(); }

TEST_F(Battle, WhatASoldierNotices) {
    struct Case {
        const char* what;
        int faction;
        engine::Vector3 player;  // the soldier stands at the origin facing +z
        bool crouched, sprinting, firing, hit;
        bool noticed;
    };
    // The rows work in pairs that differ in one condition, so a failing row names the rule that
    // broke. In the last row the player at {9, 0, -3} is about 9.5 m away and 108 degrees off the
    // soldier's forward axis: slightly behind its shoulder, yet still noticed, unlike the player
    // straight behind.
    const Case cases[] = {
        {"a hostile sees a player in front", 2, {0, 0, 10}, false, false, false, false, true},
        {"a friend ignores the player", 1, {0, 0, 10}, false, false, false, false, false},
        {"a friend ignores the player's shots", 1, {0, 0, 10}, false, false, true, false, false},
        {"out of range", 2, {0, 0, 40}, false, false, false, false, false},
        {"a hit widens the range sixfold", 2, {0, 0, 40}, false, false, false, true, true},
        {"behind a calm soldier", 2, {0, 0, -10}, false, false, false, false, false},
        {"behind, sprinting", 2, {0, 0, -10}, false, true, false, false, true},
        {"behind, firing within hearing", 2, {0, 0, -10}, false, false, true, false, true},
        {"behind a soldier just hit", 2, {0, 0, -10}, false, false, false, true, true},
        {"crouched beyond the sneak range", 2, {0, 0, 20}, true, false, false, false, false},
        {"crouched within the sneak range", 2, {0, 0, 10}, true, false, false, false, true},
        {"to the side, within the wide view", 2, {9, 0, -3}, false, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        placePlayer(c.player);
        AI& brain = soldier({}, c.faction);
        WeaponBehavior& gun = playerGun(brain);
        walker->crouched = c.crouched;
        walker->sprintActive = c.sprinting;
        headless.advance(1.3);  // the spawn, then the first second a soldier needs to look about
        // The shot or hit is stamped only now, once the soldier is able to look about. It is 0.7 s
        // old when the result is read.
        if (c.firing) gun.shootStartTime = now();
        if (c.hit) brain.attackedTime = now();
        headless.advance(0.7);
        // timeout is a moment on the game clock, not a duration: the soldier is alert as long as
        // that moment lies ahead.
        EXPECT_EQ(brain.timeout > now(), c.noticed) << "seen or heard, it stays alert";
        // The next case puts its soldier on the same spot, so this one has to be gone first; the
        // step lets the removal take effect.
        world.destroy(brain.object());
        headless.step();
    }
}

TEST_F(Battle, AWallBetweenHidesThePlayerAndOneBehindDoesNot) {
    for (const bool between : {true, false}) {
        SCOPED_TRACE(between ? "wall between" : "wall behind the player");
        placePlayer({0, 0, 10});
        // Both runs have the same wall, 6 m wide and 3 m high, and only its place differs: z 5 is
        // halfway to the player at z 10, z 13 is 3 m behind it.
        engine::Object& w = wall({0, 1.5f, between ? 5.0f : 13.0f}, {6, 3, 0.5f});
        AI& brain = soldier({});
        headless.advance(2);
        EXPECT_EQ(brain.targetVisible, !between);
        world.destroy(w);
        world.destroy(brain.object());
        headless.step();
    }
}

TEST_F(Battle, APatrolWalksItsRouteBackAndForthOrStopsAtTheEnd) {
    // About 85 m from the origin, far from the route, so the player plays no part in the patrol.
    placePlayer({60, 0, 60});
    for (const bool once : {false, true}) {
        SCOPED_TRACE(once ? "patrol once" : "back and forth");
        engine::Object& routeObject = headless.create("Route");
        std::vector<engine::Object*> points;
        for (const char* name : {"A", "B", "C"}) {
            engine::Object& p = headless.create(name);
            p.transform().setParent(&routeObject.transform());
            // points.size() is still the count before this point is added, so A, B and C stand at
            // z 4, 11 and 18.
            p.transform().setPosition({0, 0, 4.0f + 7.0f * static_cast<float>(points.size())});
            points.push_back(&p);
        }
        auto* group = routeObject.addComponent<WaypointGroup>();
        AI& brain = soldier({0, 0, 0}, 1);
        brain.waypointGroup = group;
        brain.walkSpeed = 4;
        brain.patrolOnce = once;
        std::string visited;
        // 24 seconds at 60 frames a second. To log ABCBAB the soldier has to reach C and come back
        // to A, about 32 m of route, which leaves ample time at walkSpeed 4.
        for (int frame = 0; frame < 60 * 24; ++frame) {
            headless.step();
            const std::string at = brain.curWayPoint ? brain.curWayPoint->name() : "";
            // Logs a waypoint only when it differs from the last one logged, so the many frames
            // spent walking to B add a single B. This needs one-letter names, since only one
            // character is compared.
            if (!at.empty() && (visited.empty() || visited.back() != at.front())) visited += at;
        }
        if (once) {
            EXPECT_EQ(visited, "ABC");
            EXPECT_LT((feetOf(brain) - points[2]->transform().position()).magnitude(), brain.pickNextDestDist);
        } else {
            // The patrol goes on after the sixth point, so only the beginning is compared. The
            // single patrol above must match in full, which shows that nothing follows C.
            EXPECT_EQ(visited.substr(0, 6), "ABCBAB");
        }
        world.destroy(brain.object());
        world.destroy(routeObject);
        headless.step();
    }
}

TEST_F(Battle, AFriendFollowsWhenUsedStaysWhenUsedAgainAndRunsToAnOrderedPoint) {
    placePlayer({0, 0, 14});
    AI& friendly = soldier({}, 1);
    friendly.followOnUse = true;
    headless.advance(1.3);

    friendly.CommandNPC();
    EXPECT_TRUE(friendly.followPlayer);
    headless.advance(0.7);
    // Read 0.7 s after the command, while most of the 14 m still lies ahead; later the soldier
    // would be too close to run.
    EXPECT_EQ(friendly.speedAmt, friendly.runSpeed) << "more than twice the arrival radius away: it runs";
    headless.advance(4);
    const float close = (feetOf(friendly) - engine::Vector3{0, 0, 14}).magnitude();
    EXPECT_LT(close, friendly.pickNextDestDist + 0.5f);

    headless.advance(0.6);
    friendly.CommandNPC();
    EXPECT_FALSE(friendly.followPlayer);
    const engine::Vector3 post = feetOf(friendly);
    // The player jumps 28 m to the other side. A soldier still following would leave its post
    // within these three seconds.
    placePlayer({0, 0, -14});
    headless.advance(3);
    EXPECT_LT((feetOf(friendly) - post).magnitude(), 0.5f) << "a soldier told to stay stays";

    friendly.CommandNPC();  // following again, then ordered elsewhere
    headless.advance(0.4);
    // The order names no soldier: it goes to those following the player, which is why the friend
    // is told to follow first. Taking the order ends the following.
    registry->MoveFolowingNpcs({10, 0, 0});
    EXPECT_FALSE(friendly.followPlayer);
    EXPECT_TRUE(friendly.orderedMove);
    headless.advance(4);
    EXPECT_LT((feetOf(friendly) - engine::Vector3{10, 0, 0}).magnitude(), friendly.pickNextDestDist + 0.5f);
}

TEST_F(Battle, CommandsAreRateLimitedAndOnlyForFriendlyFollowers) {
    AI& friendly = soldier({}, 1);
    friendly.followOnUse = true;
    AI& hostile = soldier({4, 0, 0}, 2);
    hostile.followOnUse = true;
    headless.advance(1.3);
    friendly.CommandNPC();
    // CommandNPC toggles, so a second call that got through would switch following off again.
    // followPlayer still being true is the proof that it was ignored.
    friendly.CommandNPC();  // within half a second of the first
    hostile.CommandNPC();
    EXPECT_TRUE(friendly.followPlayer);
    EXPECT_FALSE(hostile.followPlayer);
}

TEST_F(Battle, ASoldierInRangeTurnsToThePlayerBeforeItFires) {
    placePlayer({0, 0, -10});
    AI& brain = soldier({});
    brain.attackedTime = 0;  // just hit: it looks behind it
    // Angles are not negative, so -1 stands for no volley yet and also ends the loop at the first
    // one.
    float angleAtFirstVolley = -1;
    for (int frame = 0; frame < 60 * 5 && angleAtFirstVolley < 0; ++frame) {
        headless.step();
        // attackTime moving ahead of the clock is taken as the sign that a volley has begun; the
        // angle is measured in that same frame.
        if (brain.attackTime > now()) {
            engine::Vector3 toPlayer = player->transform().position() - brain.eyePoint();
            // Only the turn about the vertical axis counts. Without this, the height difference
            // between the eyes and the player's centre would add to the angle.
            toPlayer.y = 0;
            angleAtFirstVolley = engine::Vector3::angle(brain.transform().forward(), toPlayer);
        }
    }
    ASSERT_GE(angleAtFirstVolley, 0) << "it never fired";
    EXPECT_LT(angleAtFirstVolley, brain.shootAngle);
}

TEST_F(Battle, ASoldierBeyondShootingRangeClosesIn) {
    placePlayer({0, 0, 26});
    AI& brain = soldier({});
    headless.advance(4);
    // The walk starts 26 m away, so the soldier must have come at least 4 m closer.
    EXPECT_LT((player->transform().position() - brain.transform().position()).magnitude(), 22.0f);
}

TEST_F(Battle, ATargetHiddenForSixSecondsIsDropped) {
    placePlayer({0, 0, 12});
    AI& brain = soldier({});
    headless.advance(2);
    ASSERT_EQ(brain.target.get(), player);
    // A closed hut around the player: the soldier cannot see or reach it.
    const engine::Vector3 c{0, 1.5f, 12};
    // The side walls stand 3 m apart but are 3.4 m long, so they overlap at the corners and leave
    // no gap to see through. The roof, centred at y 3.1 and 0.2 thick, rests on their tops at y 3.
    for (const engine::Vector3 offset : {engine::Vector3{0, 0, 1.5f}, {0, 0, -1.5f}})
        wall(c + offset, {3.4f, 3, 0.2f});
    for (const engine::Vector3 offset : {engine::Vector3{1.5f, 0, 0}, {-1.5f, 0, 0}})
        wall(c + offset, {0.2f, 3, 3.4f});
    wall(c + engine::Vector3{0, 1.6f, 0}, {3.4f, 0.2f, 3.4f});
    // The mesh was built without the hut; until it is rebuilt, paths would still lead through the
    // new walls.
    navigation->rebuild();
    // The two waits bracket the six seconds: after 4 s the alert must still hold, after 8 s it
    // must have run out.
    headless.advance(4);
    EXPECT_GT(brain.timeout, now()) << "still searching while alerted";
    const float awayFromPost = (feetOf(brain) - brain.startPosition).magnitude();
    headless.advance(4);
    EXPECT_LT(brain.timeout, now());
    EXPECT_FALSE(brain.targetVisible);
    // A distance cannot be negative, so this also requires that the search had taken the soldier
    // more than 1 m from its post.
    EXPECT_LT((feetOf(brain) - brain.startPosition).magnitude(), awayFromPost - 1) << "it walks back to its post";
}

TEST_F(Battle, DeathEndsEveryRoutineOfTheSoldier) {
    placePlayer({0, 0, 10});
    for (const char* type : {kDesert, "Soldiers/SoldierWoodland"}) {
        SCOPED_TRACE(type);
        AI& brain = ai(spawnSoldier(type));
        headless.advance(2.5);
        // Without running routines at this point the zero below would prove nothing.
        ASSERT_GT(brain.routineCount(), 0);
        location(brain.object(), "Chest").ApplyDamage(500, {0, 0, 1}, player->transform().position(),
                                                      &player->transform(), true, false);
        // Checked before another frame runs: the routines have to end inside the damage call
        // itself.
        EXPECT_EQ(brain.routineCount(), 0);
        headless.step();
    }
}

TEST_F(Battle, ASoldierOffTheMeshSaysSoOnceAndStaysPut) {
    AI& brain = soldier({500, 40, 500});
    headless.advance(2);
    int said = 0;
    for (const std::string& line : log.lines())
        said += line.find("NPC can't find Navmesh") != std::string::npos ? 1 : 0;
    // Two seconds give the soldier many frames in which to repeat the message; one line means it
    // reported once and gave up.
    EXPECT_EQ(said, 1);
    EXPECT_EQ(brain.routineCount(), 0);
}

// Bare soldiers in the registry: the search alone, without the soldiers' routines.
class Registry : public Battle {
protected:
    // Stops the routines and sets the faction before registering, so the registry receives a
    // finished entry. The order of calls to this method is the order of registration, which the
    // test of ties relies on.
    AI& entry(engine::Vector3 position, int faction) {
        engine::Object& o = headless.create("Entry");
        o.transform().setPosition(position);
        AI* brain = o.addComponent<AI>();
        brain->stopAllRoutines();
        brain->factionNum = faction;
        registry->RegisterNPC(*brain);
        return *brain;
    }
};

TEST_F(Registry, TheNearestHostileOrThePlayerBecomesTheTarget) {
    placePlayer({0, 0, 20});
    AI& searcher = entry({}, 2);
    AI& friendOfPlayer = entry({0, 0, 10}, 1);
    registry->FindClosestTarget(searcher.object(), searcher, {}, 30, 2);
    EXPECT_EQ(searcher.TargetAIComponent.get(), &friendOfPlayer) << "the soldier is nearer than the player";

    world.destroy(friendOfPlayer.object());
    headless.step();
    // Halves the reach against a crouching player: 30 m times 0.5 is 15 m, so the player 20 m away
    // is out and at 14 m is in.
    searcher.sneakRangeMod = 0.5f;
    walker->crouched = true;
    // Cleared by hand, so a null afterwards means that the search itself chose nobody.
    searcher.target = nullptr;
    registry->FindClosestTarget(searcher.object(), searcher, {}, 30, 2);
    EXPECT_EQ(searcher.target.get(), nullptr) << "a crouching player counts only within 15 m";
    placePlayer({0, 0, 14});
    registry->FindClosestTarget(searcher.object(), searcher, {}, 30, 2);
    EXPECT_EQ(searcher.target.get(), player);
}

TEST_F(Registry, AFriendTargetsThePlayerOnlyWhenHunting) {
    placePlayer({0, 0, 5});
    AI& searcher = entry({}, 1);
    registry->FindClosestTarget(searcher.object(), searcher, {}, 30, 1);
    EXPECT_EQ(searcher.target.get(), nullptr);
    // Nothing else changes between the two searches, so the flag alone makes the player a target.
    searcher.huntPlayer = true;
    registry->FindClosestTarget(searcher.object(), searcher, {}, 30, 1);
    EXPECT_EQ(searcher.target.get(), player);
}

TEST_F(Registry, TiesGoToTheFirstRegisteredAndGoneOrDisabledEntriesAreSkipped) {
    placePlayer({0, 0, 100});
    AI& searcher = entry({}, 1);
    AI& destroyed = entry({0, 0, 2}, 2);
    AI& inactive = entry({0, 0, 3}, 3);
    AI& disabled = entry({0, 0, 4}, 2);
    // The three entries before this one are nearer, at 2, 3 and 4 m, and would win if they were
    // not skipped. This one and the next are both exactly 6 m away, so only the order of
    // registration decides.
    AI& first = entry({6, 0, 0}, 3);
    entry({-6, 0, 0}, 2);
    world.destroy(destroyed.object());
    inactive.object().setActive(false);
    disabled.setEnabled(false);
    headless.step();
    registry->FindClosestTarget(searcher.object(), searcher, {}, 30, 1);
    EXPECT_EQ(searcher.TargetAIComponent.get(), &first);
}

}  // namespace
}  // namespace npc_test
