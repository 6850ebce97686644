// A soldier's gun: burst length and pacing, where a shot aims, what stops it, what it
// damages, its sound on the gun's own source, the muzzle flash, and the two soldier types'
// guns as the templates give them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "npc/npc_attack.h"
#include "player/fps_rigid_body_walker.h"
#include "state/layers.h"
#include "tests/npc/soldier_fixture.h"
#include "weapons/explosive_object.h"
#include "weapons/weapon_effects.h"

namespace npc_test {
namespace {

constexpr const char* kDesert = "Soldiers/SoldierDesert";
constexpr const char* kWoodland = "Soldiers/SoldierWoodland";
// One frame in seconds. Shots fall on whole frames, so this is the slack in the timing checks.
constexpr float kFrame = static_cast<float>(testing_support::HeadlessWorld::kFrameSeconds);

// The player's shared effects on a weapon object of its own, with one inactive burst object
// for every surface: a shot's impact effects show as that object switched on.
struct PlayerEffects {
    engine::Object& weapon;
    engine::Object& impact;
    WeaponEffects& effects;
};

// Lets a soldier's gun act without its AI: shooter() makes the soldier, placePlayer() sets the
// scene, and aimAtPlayer() fills in the fields the AI would supply. After that FireOneShot() acts
// at once, whereas Fire() starts a burst that needs frames to run, counted by shotsOver(). Results
// are read from the gun's public fields, the player's hit points and the shared impact object.
class Attack : public SoldierFixture {
protected:
    Attack() {
        // Starts switched off, so finding it active later means that a shot has left an impact.
        // The seven surfaces share this one object: the tests see that there was an effect, not
        // which.
        fx.impact.setActive(false);
        for (auto field : {&WeaponEffects::dirtImpact, &WeaponEffects::metalImpact, &WeaponEffects::woodImpact,
                           &WeaponEffects::waterImpact, &WeaponEffects::glassImpact, &WeaponEffects::fleshImpact,
                           &WeaponEffects::stoneImpact})
            fx.effects.*field = &fx.impact;
        fpsPlayer->weaponObj = &fx.weapon;
        fpsPlayer->WeaponEffectsComponent = &fx.effects;
        headless.step();
    }

    PlayerEffects makeEffects() {
        engine::Object& weapon = headless.create("Weapon");
        engine::Object& impact = headless.create("Impact");
        return {weapon, impact, *weapon.addComponent<WeaponEffects>()};
    }

    // Assumes that the soldier carries a gun on its root; the pointer is not checked.
    static NPCAttack& gun(engine::Object& soldier) { return *soldier.getComponent<NPCAttack>(); }

    // A soldier at the origin facing +z whose AI does nothing; only the gun acts.
    engine::Object& shooter(const char* path = kDesert) {
        engine::Object& soldier = spawnSoldier(path);
        AI& brain = ai(soldier);
        // Stopped before any frame runs, so the AI cannot choose a target or fire on its own and
        // disturb the shot counts.
        brain.stopAllRoutines();
        brain.searchMask = layer::SoldierSight;  // the real AI sets it when enabled
        return soldier;
    }

    // Unlike a position given at the feet, this is the transform's own, so y 1 has the player
    // standing on the ground. The frame afterwards lets the physics see the new place before a
    // shot is cast.
    void placePlayer(engine::Vector3 position) {
        player->transform().setPosition(position);
        headless.step();
    }

    // The soldier fights the player, seen at its position raised by `eyeHeight`.
    void aimAtPlayer(engine::Object& soldier, float eyeHeight) {
        AI& brain = ai(soldier);
        brain.target = player;
        brain.TargetAIComponent = nullptr;
        brain.targetEyeHeight = eyeHeight;
        // A snapshot of where the player is now, so call placePlayer() first; a player moved later
        // is still aimed at where it stood.
        brain.lastVisibleTargetPosition = player->transform().position() + player->transform().up() * eyeHeight;
    }

    // Steps `frames` frames and returns the game time of every shot fired meanwhile.
    std::vector<float> shotsOver(NPCAttack& attack, int frames) {
        std::vector<float> times;
        // Counting starts from the present value, so the shot that Fire() has already fired is not
        // reported and callers add it themselves. When the burst ends, shotsFired falls back to 0
        // and the inner loop adds nothing; this needs the reset to come in a later frame than the
        // last shot.
        int before = attack.shotsFired;
        for (int i = 0; i < frames; ++i) {
            headless.step();
            for (int n = before; n < attack.shotsFired; ++n) times.push_back(engine::Time::time());
            before = attack.shotsFired;
        }
        return times;
    }

    // Sizes are full edge lengths, so a box centred at z 2.5 with depth 1 spans z 2 to 3. It can
    // be hit only after a frame has passed, which callers see to.
    engine::Object& box(std::string_view name, engine::Vector3 position, engine::Vector3 size, int onLayer = 0) {
        engine::Object& o = headless.create(name);
        o.setLayer(onLayer);
        o.transform().setPosition(position);
        o.addComponent<engine::BoxCollider>()->setSize(size);
        return o;
    }

    // Runs after the base class is built and before the constructor's body, which already uses fx.
    // PlayerEffects holds references, so it has to be complete from the start.
    PlayerEffects fx = makeEffects();
};

TEST_F(Attack, ABurstIsItsFixedShotCountFireRateApart) {
    engine::Object& soldier = shooter();
    placePlayer({0, 1, 6});
    aimAtPlayer(soldier, 0);
    // The player takes many shots in this test and must not die in the middle, as that could
    // change the bursts being counted.
    fpsPlayer->invulnerable = true;
    NPCAttack& attack = gun(soldier);
    attack.fireRate = 0.1f;
    attack.randomShots = 0;
    struct Case {
        int burstShots;
        std::size_t shots;
    };
    // 0 and 1 both give a single shot, because Fire() shoots once before the burst length matters.
    for (const Case c : {Case{3, 3}, Case{0, 1}, Case{1, 1}, Case{5, 5}}) {
        attack.burstShots = c.burstShots;
        headless.step(30);  // the previous burst is over
        ASSERT_TRUE(attack.doneShooting);
        const float start = engine::Time::time();
        attack.Fire();
        EXPECT_EQ(attack.shotsFired, 1) << "Fire() itself fires the first shot";
        std::vector<float> times = shotsOver(attack, 60);
        // Puts the first shot, fired inside Fire(), in front, so that the first interval is
        // checked as well.
        times.insert(times.begin(), start);
        EXPECT_EQ(times.size(), c.shots) << "burstShots " << c.burstShots;
        for (std::size_t i = 1; i < times.size(); ++i) {
            EXPECT_GE(times[i] - times[i - 1], attack.fireRate) << "shot " << i;
            // A shot waits for the first frame after the interval is over, so it can be late by up
            // to one frame: between 0.1 and about 0.117 s. The extra one per cent absorbs
            // rounding.
            EXPECT_LE(times[i] - times[i - 1], attack.fireRate + kFrame * 1.01f) << "shot " << i;
        }
        EXPECT_TRUE(attack.doneShooting);
        EXPECT_EQ(attack.shotsFired, 0);
    }
}

TEST_F(Attack, RandomExtraShotsStayBelowTheirBound) {
    engine::Object& soldier = shooter();
    placePlayer({0, 1, 6});
    aimAtPlayer(soldier, 0);
    fpsPlayer->invulnerable = true;
    NPCAttack& attack = gun(soldier);
    attack.burstShots = 2;
    // The bound itself is excluded: 3 allows 0, 1 or 2 extra shots, so with burstShots 2 a volley
    // has two to four.
    attack.randomShots = 3;
    std::vector<int> seen;
    for (int volley = 0; volley < 30; ++volley) {
        headless.step(30);
        attack.Fire();
        // The one added is the shot Fire() fires before the counting starts.
        const std::size_t shots = shotsOver(attack, 80).size() + 1;
        EXPECT_LT(attack.randShotsAmt, 3);
        EXPECT_GE(attack.randShotsAmt, 0);
        EXPECT_EQ(shots, static_cast<std::size_t>(2 + attack.randShotsAmt)) << "volley " << volley;
        seen.push_back(attack.randShotsAmt);
    }
    // Thirty volleys without a single extra shot would mean that randomShots has no effect.
    EXPECT_NE(std::count(seen.begin(), seen.end(), 0), 30) << "extra shots are drawn at all";
}

TEST_F(Attack, ReloadingFiresNothing) {
    engine::Object& soldier = shooter();
    placePlayer({0, 1, 6});
    aimAtPlayer(soldier, 0);
    NPCAttack& attack = gun(soldier);
    attack.reloading = true;
    attack.Fire();
    EXPECT_EQ(attack.shotsFired, 0);
    // A refused volley must not leave the gun marked as busy.
    EXPECT_TRUE(attack.doneShooting);
    EXPECT_FLOAT_EQ(fpsPlayer->hitPoints, 100);
}

TEST_F(Attack, ANearTargetIsShotWhereItIsSeenAFarOneWithSpreadAndAStandingPlayerAtEyeHeight) {
    engine::Object& soldier = shooter();
    engine::Object& other = spawnSoldier(kWoodland, {5, 0, 0});
    ai(other).stopAllRoutines();
    fpsPlayer->invulnerable = true;
    NPCAttack& attack = gun(soldier);
    attack.inaccuracy = 0.5f;
    struct Case {
        const char* what;
        float distance;
        bool crouched, prone, soldierTarget;
        bool spread, raised;
    };
    // Distance decides the spread: none at 2 m, some at 10 m, for players and soldiers alike.
    // Being raised needs more: a player, standing, at the far distance. The crouching, prone and
    // soldier rows each take away one of these conditions.
    const Case cases[] = {
        {"player 2 m away", 2, false, false, false, false, false},
        {"standing player 10 m away", 10, false, false, false, true, true},
        {"crouching player 10 m away", 10, true, false, false, true, false},
        {"prone player 10 m away", 10, false, true, false, true, false},
        {"soldier 2 m away", 2, false, false, true, false, false},
        {"soldier 10 m away", 10, false, false, true, true, false},
    };
    const float eye = 0.3f;
    for (const Case& c : cases) {
        placePlayer({0, 1, c.distance});
        aimAtPlayer(soldier, eye);
        // The other soldier takes the target's place, and the player, still placed there for the
        // earlier rows, moves 30 m aside. The frame inside placePlayer() also settles the
        // soldier's new position.
        if (c.soldierTarget) {
            other.transform().setPosition({0, 0, c.distance});
            ai(soldier).target = &other;
            ai(soldier).TargetAIComponent = &ai(other);
            ai(soldier).lastVisibleTargetPosition = engine::Vector3{0, eye, c.distance};
            placePlayer({30, 1, 0});
        }
        FPSRigidBodyWalker& walker = *player->getComponent<FPSRigidBodyWalker>();
        walker.crouched = c.crouched;
        walker.prone = c.prone;
        const engine::Vector3 seen = ai(soldier).lastVisibleTargetPosition;
        // Eye height is already part of the seen point, so a raised aim contains it twice: with
        // the player's centre at 1 and eye at 0.3, the seen point is at 1.3 and the aim at 1.6.
        const engine::Vector3 centre = seen + (c.raised ? engine::Vector3::up() * eye : engine::Vector3{});
        float widest = 0;
        // Forty shots give 120 offsets along the axes. Each has to stay within the 0.5 bound, and
        // together they must show more than 0.25, which a spread that was hardly applied would
        // not.
        for (int shot = 0; shot < 40; ++shot) {
            attack.FireOneShot();
            const engine::Vector3 off = attack.targetPos - centre;
            for (float axis : {off.x, off.y, off.z}) {
                EXPECT_LE(std::abs(axis), attack.inaccuracy + 1e-5f) << c.what;
                widest = std::max(widest, std::abs(axis));
            }
            // The ray starts at the soldier's eyes, not at the muzzle, so what blocks the eyes
            // also blocks the shot.
            const engine::Vector3 eyes = soldier.transform().position() + engine::Vector3::up() * ai(soldier).eyeHeight;
            EXPECT_EQ(attack.rayOrigin, eyes) << c.what;
            EXPECT_LT((attack.targetDir - (attack.targetPos - eyes).normalized()).magnitude(), 1e-5f) << c.what;
        }
        if (c.spread) {
            EXPECT_GT(widest, attack.inaccuracy * 0.5f) << c.what << ": the aim is spread";
        } else {
            // Compared with exactly zero: a near target must get the seen point itself, without
            // even a small offset.
            EXPECT_EQ(widest, 0) << c.what << ": the exact aim point";
        }
        // Only shots without spread are sure to strike the player, so the hit is checked for them
        // alone.
        if (!c.soldierTarget && !c.spread) {
            EXPECT_TRUE(attack.hitObject) << c.what;
            EXPECT_EQ(attack.hits.collider->object().name(), "Player") << c.what;
        }
        // The walker is shared by the rows and the next one sets its stance only after aiming, so
        // each leaves it standing.
        walker.crouched = walker.prone = false;
    }
}

TEST_F(Attack, ACrateInTheWayTakesTheShotAndIsPushed) {
    engine::Object& soldier = shooter();
    placePlayer({0, 1, 5});
    aimAtPlayer(soldier, 0);
    NPCAttack& attack = gun(soldier);
    // At 5 m a shot might already be spread; zero makes its path the same each time.
    attack.inaccuracy = 0;
    engine::Object& crate = box("Crate", {0, 1, 2.5f}, {1, 2, 1});  // a stack of crates, up to the soldier's eyes
    auto* body = crate.addComponent<engine::Rigidbody>();
    // Without gravity the crate stays at its height between the eyes and the player, and the speed
    // measured below comes from the shot.
    body->setUseGravity(false);
    headless.step();

    attack.FireOneShot();
    ASSERT_TRUE(attack.hitObject);
    EXPECT_EQ(&attack.hits.collider->object(), &crate);
    EXPECT_TRUE(fx.impact.activeSelf()) << "impact effects on the crate";
    EXPECT_LT((fx.impact.transform().position() - attack.hits.point).magnitude(), 1e-4f);
    EXPECT_FLOAT_EQ(fpsPlayer->hitPoints, 100) << "the player behind the crate is untouched";
    // The push turns into velocity when the physics runs, so a few frames are needed before it can
    // be read.
    headless.step(3);
    EXPECT_GT(body->velocity().z, 0.05f) << "the crate is pushed along the shot";
}

TEST_F(Attack, AHitOnThePlayerDealsDamageToDoubleDamageAndLeavesNoImpactEffect) {
    engine::Object& soldier = shooter();
    placePlayer({0, 1, 5});
    aimAtPlayer(soldier, 0);
    NPCAttack& attack = gun(soldier);
    attack.inaccuracy = 0;
    struct Case {
        float damage;
    };
    float lowest = 1e9f, highest = 0;
    // Damage 10 comes five times so that draws can be compared with each other; the other values
    // test the limits, for example 25 to 50 for 25.
    for (const Case c : {Case{1}, Case{4}, Case{10}, Case{10}, Case{10}, Case{10}, Case{10}, Case{25}}) {
        attack.damage = c.damage;
        // Refilled before each shot and well above the highest possible loss, 50, so the
        // difference is the full damage and the player lives.
        fpsPlayer->hitPoints = 1000;
        attack.FireOneShot();
        ASSERT_TRUE(attack.hitObject);
        EXPECT_EQ(&attack.hits.collider->object(), player);
        const float taken = 1000 - fpsPlayer->hitPoints;
        EXPECT_NEAR(taken, attack.damageAmt, 1e-3f);
        EXPECT_GE(taken, c.damage);
        EXPECT_LE(taken, 2 * c.damage);
        // Only draws from the same base count here. Mixing in 1 or 25 would make lowest and
        // highest differ even without randomness.
        if (c.damage == 10) {
            lowest = std::min(lowest, taken);
            highest = std::max(highest, taken);
        }
        EXPECT_FALSE(fx.impact.activeSelf()) << "no impact effect on the player";
    }
    EXPECT_LT(lowest, highest) << "the damage is drawn anew for every shot";
}

TEST_F(Attack, WhatAPropTakesGoesByItsLayer) {
    engine::Object& soldier = shooter();
    placePlayer({30, 1, 0});
    AI& brain = ai(soldier);
    brain.target = player;
    brain.targetEyeHeight = 0;
    // The barrel spans z 3.5 to 4.5, in front of this aim point, while the player stands 30 m to
    // the side. The shot therefore needs only the stored position, not the player itself.
    brain.lastVisibleTargetPosition = {0, 1, 6};
    NPCAttack& attack = gun(soldier);
    attack.inaccuracy = 0;
    struct Case {
        int layer;
        bool damaged;
    };
    // All three layers stop the shot, but only a prop on the World layer loses hit points.
    for (const Case c : {Case{layer::World, true}, Case{layer::SightBlocker, false}, Case{28, false}}) {
        engine::Object& barrel = box("Barrel", {0, 0.8f, 4}, {1, 1, 1}, c.layer);
        auto* explosive = barrel.addComponent<ExplosiveObject>();
        // Far more than one shot can take, so the barrel survives and the loss can be read off.
        explosive->hitPoints = 1000;
        headless.step();
        attack.FireOneShot();
        ASSERT_TRUE(attack.hitObject) << "layer " << c.layer << " takes the shot";
        EXPECT_EQ(&attack.hits.collider->object(), &barrel);
        EXPECT_FLOAT_EQ(explosive->hitPoints, c.damaged ? 1000 - attack.damageAmt : 1000) << "layer " << c.layer;
        world.destroy(barrel);
        headless.step();
    }
}

TEST_F(Attack, EachShotAsksForATracerFromBehindTheMuzzle) {
    engine::Object& soldier = shooter();
    placePlayer({0, 1, 8});
    aimAtPlayer(soldier, 0);
    fpsPlayer->invulnerable = true;
    engine::Object& tracerObj = headless.create("Tracer");
    auto* tracer = tracerObj.addComponent<engine::ParticleSystem>();
    // Keeps the system from starting by itself, so particles found below were asked for by the
    // shot.
    tracer->setPlayOnAwake(false);
    fx.effects.npcTracerParticles = tracer;
    headless.step();
    NPCAttack& attack = gun(soldier);
    attack.FireOneShot();
    // The tracer starts 3 m back from the muzzle along the line of fire: for a shot straight along
    // +z from z 1, that is z -2.
    const engine::Vector3 expected = attack.muzzleFlashTransform->position() + attack.targetDir * -3.0f;
    EXPECT_LT((tracerObj.transform().position() - expected).magnitude(), 1e-4f);
    EXPECT_GE(tracer->particleCount(), 1);
}

TEST_F(Attack, AHitOnAnotherSoldierGoesThroughItsBodyPart) {
    engine::Object& soldier = shooter();
    engine::Object& other = spawnSoldier(kWoodland, {0, 0, 6});
    ai(other).stopAllRoutines();
    AI& brain = ai(soldier);
    brain.target = &other;
    brain.TargetAIComponent = &ai(other);
    // A point 0.2 m above the chest part's origin. With the spread at zero the shot goes straight
    // for it.
    brain.lastVisibleTargetPosition = part(other, "Chest").transform().position() + engine::Vector3{0, 0.2f, 0};
    placePlayer({30, 1, 0});
    NPCAttack& attack = gun(soldier);
    attack.inaccuracy = 0;
    attack.FireOneShot();
    ASSERT_TRUE(attack.hitObject);
    EXPECT_EQ(attack.hits.collider->object().layer(), layer::Characters);
    // The collider that is hit belongs to a body part below the soldier's root, yet the damage has
    // to arrive at the hit points of the whole soldier.
    EXPECT_TRUE(attack.hits.collider->transform().isChildOf(other.transform()));
    EXPECT_FLOAT_EQ(damage(other).hitPoints, 100 - attack.damageAmt) << "unmultiplied: not from the player";
    EXPECT_TRUE(fx.impact.activeSelf()) << "a soldier's body shows impact effects";
}

TEST_F(Attack, TheBurstStopsTheFrameAfterTheTargetSoldiersAIIsDisabled) {
    engine::Object& soldier = shooter();
    engine::Object& other = spawnSoldier(kWoodland, {0, 0, 6});
    ai(other).stopAllRoutines();
    // Enough to outlive the burst, so that disabling the AI is what ends it and not the target's
    // death.
    damage(other).hitPoints = 100000;
    AI& brain = ai(soldier);
    brain.target = &other;
    brain.TargetAIComponent = &ai(other);
    brain.lastVisibleTargetPosition = {0, 1.4f, 6};
    placePlayer({30, 1, 0});
    NPCAttack& attack = gun(soldier);
    attack.burstShots = 20;
    attack.randomShots = 0;
    attack.fireRate = 0.1f;
    attack.Fire();
    // Twenty frames are a third of a second. If a gap of 0.1 s takes seven frames, shots fall on
    // frames 7 and 14 and the next would come on frame 21.
    EXPECT_EQ(shotsOver(attack, 20).size(), 2u) << "the burst runs on while the target behaves";
    ASSERT_FALSE(attack.doneShooting);
    // Only the component goes off; the target object is still there and still set as target, so
    // the gun has to look at the AI's state.
    ai(other).setEnabled(false);
    headless.step();
    EXPECT_TRUE(attack.doneShooting);
    EXPECT_EQ(attack.shotsFired, 0);
    // Forty frames hold several fire intervals, so a burst that was merely paused would show
    // itself here.
    EXPECT_TRUE(shotsOver(attack, 40).empty());
}

TEST_F(Attack, TheBurstGoesOnAtThePlayersLeanPivotAndStopsWithoutATarget) {
    engine::Object& soldier = shooter();
    placePlayer({0, 1, 6});
    aimAtPlayer(soldier, 0);
    fpsPlayer->invulnerable = true;
    engine::Object& pivot = headless.create("Lean Pivot");
    pivot.transform().setParent(&player->transform());
    player->getComponent<FPSRigidBodyWalker>()->leanObj = &pivot;
    NPCAttack& attack = gun(soldier);
    attack.burstShots = 20;
    attack.randomShots = 0;
    attack.fireRate = 0.1f;
    // The target is now a child of the player, known to the walker as leanObj, and has no AI of
    // its own. The burst must treat it like the player and not as a lost target.
    ai(soldier).target = &pivot;
    attack.Fire();
    EXPECT_EQ(shotsOver(attack, 20).size(), 2u);
    // The target vanishes while most of the 20 shots are still due; one frame must be enough to
    // notice.
    ai(soldier).target = nullptr;
    headless.step();
    EXPECT_TRUE(attack.doneShooting);
    EXPECT_TRUE(shotsOver(attack, 40).empty());
}

TEST_F(Attack, ATriggerInTheWayDoesNotStopTheShot) {
    engine::Object& soldier = shooter();
    placePlayer({0, 1, 5});
    aimAtPlayer(soldier, 0);
    engine::Object& zone = box("Zone", {0, 0.7f, 2.5f}, {3, 3, 1});
    // The zone spans z 2 to 3 across the line of fire, so a cast that counted triggers would meet
    // it before the player at z 5.
    zone.getComponent<engine::Collider>()->setIsTrigger(true);
    headless.step();
    const bool previous = engine::Physics::queriesHitTriggers();
    engine::Physics::setQueriesHitTriggers(true);  // whatever the global setting, the shot ignores triggers
    NPCAttack& attack = gun(soldier);
    attack.inaccuracy = 0;
    attack.FireOneShot();
    // The setting is global and would carry over into other tests. It is restored before the
    // assertions, because a failing ASSERT leaves the function at once.
    engine::Physics::setQueriesHitTriggers(previous);
    ASSERT_TRUE(attack.hitObject);
    EXPECT_EQ(&attack.hits.collider->object(), player);
    EXPECT_LT(fpsPlayer->hitPoints, 100);
    EXPECT_FALSE(fx.impact.activeSelf());
}

TEST_F(Attack, AShotNeverReachesBeyondItsAimPoint) {
    engine::Object& soldier = shooter();
    placePlayer({30, 1, 0});
    engine::Object& wall = box("Wall", {0, 1, 8}, {4, 4, 0.5f});
    headless.step();
    AI& brain = ai(soldier);
    brain.target = player;
    brain.targetEyeHeight = 0;
    brain.lastVisibleTargetPosition = {0, 1, 6};  // the aim point stops 1.75 m short of the wall
    NPCAttack& attack = gun(soldier);
    attack.inaccuracy = 0;
    attack.FireOneShot();
    EXPECT_FALSE(attack.hitObject);
    EXPECT_FALSE(fx.impact.activeSelf());
    // Now the aim point lies behind the wall, which spans z 7.75 to 8.25, so the same shot reaches
    // it. This shows that the first miss came from the length of the ray and not from the wall.
    brain.lastVisibleTargetPosition = {0, 1, 9};
    attack.FireOneShot();
    ASSERT_TRUE(attack.hitObject);
    EXPECT_EQ(&attack.hits.collider->object(), &wall);
}

TEST_F(Attack, TheShotsHitIsTheNearestNotOnTheSoldierWhateverTheHitOrder) {
    engine::Object& soldier = shooter();
    placePlayer({0, 1, 5});
    engine::Object& wall = box("Wall", {0, 1, 7}, {4, 4, 0.5f});
    headless.step();
    // Builds a hit by hand with only a collider and a distance; the expected answers rest on these
    // two.
    auto hitOn = [](engine::Object& o, float distance) {
        engine::RaycastHit h;
        h.collider = o.getComponent<engine::Collider>();
        h.distance = distance;
        return h;
    };
    engine::Object& ownChest = part(soldier, "Chest");
    struct Case {
        const char* what;
        std::vector<engine::RaycastHit> hits;
        engine::Object* expected;
    };
    // Each list is in an order that would mislead a search taking the first entry, or the nearest
    // without leaving out the soldier's own body. Lists with nothing but the soldier, or with no
    // entries, must give null.
    const std::vector<Case> cases = {
        {"wall behind the player listed first", {hitOn(wall, 6.75f), hitOn(*player, 4.6f)}, player},
        {"own body first, then wall, then player",
         {hitOn(ownChest, 0.2f), hitOn(wall, 6.75f), hitOn(*player, 4.6f)},
         player},
        {"own body nearest of all", {hitOn(*player, 4.6f), hitOn(ownChest, 0.1f)}, player},
        {"only the soldier itself", {hitOn(ownChest, 0.2f), hitOn(part(soldier, "Head"), 0.3f)}, nullptr},
        {"nothing", {}, nullptr},
    };
    for (Case c : cases) {
        const engine::RaycastHit* hit = NPCAttack::ShotHit(c.hits, soldier.transform());
        EXPECT_EQ(hit ? &hit->collider->object() : nullptr, c.expected) << c.what;
    }

    // The real cast past the player and into the wall, read back to front, still hits the player.
    const engine::Vector3 from{0, 0.4f, 0};
    // Aimed through the player at a point behind the wall: the line climbs from y 0.4 to 1 and
    // passes the player at about y 0.73, well within its height.
    const engine::Vector3 dir = (engine::Vector3{0, 1, 9} - from).normalized();
    std::vector<engine::RaycastHit> all;
    engine::Physics::raycastAll(from, dir, all, 12, layer::SoldierSight, engine::QueryTriggers::Ignore);
    // The player and the wall must both be in the list, otherwise reversing it would test nothing.
    ASSERT_GE(all.size(), 2u);
    std::reverse(all.begin(), all.end());
    const engine::RaycastHit* hit = NPCAttack::ShotHit(all, soldier.transform());
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(&hit->collider->object(), player);
}

TEST_F(Attack, TheShotSoundPlaysOnTheGunsOwnSource) {
    engine::Object& soldier = shooter();
    // Stand-ins for the two sources the real AI adds to the soldier's root.
    auto* footsteps = soldier.addComponent<engine::AudioSource>();
    auto* voice = soldier.addComponent<engine::AudioSource>();
    // Both are kept from starting by themselves, so any sound from them would be the gun using the
    // wrong source.
    footsteps->setPlayOnAwake(false);
    voice->setPlayOnAwake(false);
    placePlayer({0, 1, 5});
    aimAtPlayer(soldier, 0);
    fpsPlayer->invulnerable = true;
    NPCAttack& attack = gun(soldier);
    ASSERT_TRUE(attack.aSource);
    EXPECT_EQ(attack.aSource->object().name(), "Rifle");
    EXPECT_FALSE(attack.aSource->isPlaying());
    attack.FireOneShot();
    headless.step();
    EXPECT_TRUE(attack.aSource->isPlaying());
    // Each shot may vary in pitch, from fireFxRandPitch up to the normal 1.
    EXPECT_GE(attack.aSource->pitch(), attack.fireFxRandPitch);
    EXPECT_LE(attack.aSource->pitch(), 1.0f);
    EXPECT_FALSE(footsteps->isPlaying());
    EXPECT_FALSE(voice->isPlaying());

    // Stopped first, so that if it plays after the next shot, that shot must have started it.
    attack.aSource->stop();
    attack.aSource->setVolume(0);
    attack.FireOneShot();
    headless.step();
    EXPECT_FALSE(attack.aSource->isPlaying()) << "a silent source plays nothing";
}

TEST_F(Attack, TheMuzzleFlashShowsBrieflyAfterEachShot) {
    engine::Object& soldier = shooter();
    placePlayer({0, 1, 6});
    aimAtPlayer(soldier, 0);
    fpsPlayer->invulnerable = true;
    NPCAttack& attack = gun(soldier);
    ASSERT_TRUE(attack.muzzleFlash);
    ASSERT_TRUE(attack.muzzleLight);
    attack.fireRate = 0.1f;
    // Leaves the shot that Fire() makes itself. The last check comes three frames, 0.05 s, after
    // it, earlier than another shot could light the flash again at 0.1 s.
    attack.burstShots = 0;
    EXPECT_FALSE(attack.muzzleFlash->enabled());
    attack.Fire();
    headless.step();
    EXPECT_TRUE(attack.muzzleFlash->enabled());
    EXPECT_TRUE(attack.muzzleLight->enabled());
    headless.step(2);  // 0.33 of the fire interval has passed
    EXPECT_FALSE(attack.muzzleFlash->enabled());
    EXPECT_FALSE(attack.muzzleLight->enabled());
}

TEST_F(Attack, NoFlashIsLeftShowingByEitherDeath) {
    for (const char* path : {kWoodland, kDesert}) {
        engine::Object& soldier = shooter(path);
        ai(soldier).NPCAttackComponent = &gun(soldier);  // the real AI links it when enabled
        placePlayer({0, 1, 6});
        aimAtPlayer(soldier, 0);
        fpsPlayer->invulnerable = true;
        NPCAttack& attack = gun(soldier);
        // Flash and light are picked up before the soldier dies, so they can be checked afterwards
        // without going through the gun's fields.
        engine::MeshRenderer& flash = *attack.muzzleFlash;
        engine::Light& light = *attack.muzzleLight;
        attack.burstShots = 5;
        attack.Fire();
        headless.step();
        // The death has to come while the flash is showing; otherwise the checks below would pass
        // without proving anything.
        ASSERT_TRUE(flash.enabled()) << path;
        damage(soldier).ApplyDamage(1000, {0, 0, 1}, {0, 1, 6}, &player->transform(), true, false, nullptr, 0);
        // Checked with no frame in between. It does not matter whether the component is disabled
        // or its object is switched off: either one hides the flash.
        EXPECT_FALSE(flash.isActiveAndEnabled()) << path;
        EXPECT_FALSE(light.isActiveAndEnabled()) << path;
        EXPECT_FALSE(attack.isActiveAndEnabled()) << path << ": a dead soldier's gun is silent";
        headless.step(10);
        // Searches by name, so a flash on any object left after the death is found too, not only
        // the one held above.
        for (engine::Object* o : named("Muzzle Flash"))
            if (auto* r = o->getComponent<engine::MeshRenderer>()) {
                EXPECT_FALSE(r->isActiveAndEnabled()) << path;
            }
        fpsPlayer->hitPoints = 100;
    }
}

TEST_F(Attack, EachSoldierTypeCarriesItsOwnGunWithASourceOnTheRifle) {
    struct Case {
        const char* path;
        const char* sound;
    };
    std::vector<float> damages;
    for (const Case c : {Case{kDesert, "shot_rifle"}, Case{kWoodland, "shot_carbine"}}) {
        engine::Object& soldier = spawnSoldier(c.path);
        NPCAttack& attack = gun(soldier);
        EXPECT_EQ(&attack.object(), &soldier) << c.path << ": on the soldier's root";
        ASSERT_TRUE(attack.firesnd) << c.path;
        EXPECT_NE(attack.firesnd.path.find(c.sound), std::string::npos) << c.path;
        ASSERT_TRUE(attack.aSource) << c.path;
        // The sound must come from the rifle object that the damage component also knows as
        // gunObj, not from a source on the root.
        EXPECT_EQ(attack.aSource.get(), damage(soldier).gunObj->getComponent<engine::AudioSource>()) << c.path;
        EXPECT_EQ(attack.aSource->spatialBlend(), 1) << c.path;
        EXPECT_EQ(attack.aSource->rolloffMode(), engine::AudioRolloffMode::Linear) << c.path;
        EXPECT_FALSE(attack.aSource->playOnAwake()) << c.path;
        // The root may hold the voice and footstep sources and no others; a third would mean that
        // the gun's source had been put there.
        for (const engine::AudioSource* own : soldier.getComponents<engine::AudioSource>())
            EXPECT_TRUE(own == ai(soldier).vocalFx.get() || own == ai(soldier).footstepsFx.get())
                << c.path << ": the root's sources are the AI's";
        ASSERT_TRUE(attack.muzzleFlash) << c.path;
        EXPECT_TRUE(attack.muzzleFlash->transform().isChildOf(damage(soldier).gunObj->transform())) << c.path;
        EXPECT_FALSE(attack.muzzleFlash->enabled()) << c.path;
        ASSERT_TRUE(attack.muzzleLight) << c.path;
        EXPECT_FALSE(attack.muzzleLight->enabled()) << c.path;
        EXPECT_TRUE(attack.muzzleFlashTransform);
        // One volley, however long and however well aimed, never kills a fresh player.
        const int longest = attack.burstShots + std::max(attack.randomShots - 1, 0);
        EXPECT_LT(2 * attack.damage * static_cast<float>(longest), 100) << c.path;
        damages.push_back(attack.damage);
    }
    // Filled in the order of the cases, desert then woodland. A failed ASSERT leaves the test
    // earlier, so both entries exist here.
    EXPECT_NE(damages[0], damages[1]) << "the two guns differ";
}

// Volleys at the soldier's pace (the AI's wind-up and pause) at a standing player 8 m away,
// aimed as the AI aims: the seconds until the player dies, -1 when it lives through 30 s.
class SustainedFire : public Attack {
protected:
    // Keeps the template's own damage, spread and burst length, and leaves the player vulnerable,
    // so the result reflects the guns as they are set up.
    float secondsToKill(const char* path) {
        engine::Object& soldier = shooter(path);
        placePlayer({0, 1, 8});
        aimAtPlayer(soldier, 0.5f);
        NPCAttack& attack = gun(soldier);
        constexpr float kVolleyEvery = 1.1f;  // delayShootTime 0.35 twice, the random pause and a pass
        const float start = engine::Time::time();
        float nextVolley = start;
        for (int frame = 0; frame < 30 * 60; ++frame) {
            if (engine::Time::time() >= nextVolley) {
                attack.Fire();
                // Adds to the planned time instead of the present one, so being up to a frame late
                // does not build up: volleys are due at 0, 1.1, 2.2 s and so on.
                nextVolley += kVolleyEvery;
            }
            headless.step();
            if (fpsPlayer->dead()) return engine::Time::time() - start;
        }
        // A player who survives gives -1, which fails the lower bound in the tests below, so a gun
        // that is too weak is caught as well.
        return -1;
    }
};

TEST_F(SustainedFire, TheDesertSoldierKillsTheDefaultPlayerInAFewSecondsNotAtOnce) {
    const float seconds = secondsToKill(kDesert);
    // In numbers of volleys: three have begun by 2.2 s and must not be enough to kill before 3 s,
    // while eleven have begun by 11 s and must be enough by 12 s.
    EXPECT_GT(seconds, 3.0f);
    EXPECT_LT(seconds, 12.0f);
}

TEST_F(SustainedFire, TheWoodlandSoldierKillsTheDefaultPlayerInAFewSecondsNotAtOnce) {
    const float seconds = secondsToKill(kWoodland);
    // The same limits as for the desert soldier: the guns may differ in damage, but both have to
    // stay within this range.
    EXPECT_GT(seconds, 3.0f);
    EXPECT_LT(seconds, 12.0f);
}

}  // namespace
}  // namespace npc_test
