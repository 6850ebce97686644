// Hits on a soldier: per-part multipliers, who the soldier turns on, backstabs, the death
// threshold, the head-shot reward and body parts that lost their soldier.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/content/template_store.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "game/game_controller.h"
#include "game/health_billboard_manager.h"
#include "tests/npc/soldier_fixture.h"
#include "weapons/player_weapons.h"
#include "weapons/weapon_behavior.h"

namespace npc_test {
namespace {

// Every test deals hits to soldiers made from one template and reads the outcome from component
// fields, the log, the audio source or the time bullet time was held. A hit enters either through
// a body part's LocationDamage, which scales it and passes it to the soldier, or directly into
// CharacterDamage, whose ApplyDamage takes two more arguments. Hit points and the brain's reaction
// fields keep their values from one hit to the next, so the table-driven tests set them again on
// every pass.
constexpr const char* kWoodland = "Soldiers/SoldierWoodland";

class Damage : public SoldierFixture {
protected:
    // Both soldiers are spawned while the fixture is being constructed, before the test body runs.
    // They share a template, so a test that needs them in different factions has to change
    // factionNum itself.
    engine::Object& soldier = spawnSoldier(kWoodland);
    engine::Object& enemy = spawnSoldier(kWoodland, {3, 0, 0});
    // Only a coordinate passed as the origin of a hit; the player object is not moved there.
    engine::Vector3 nearPlayer{0, 1.7f, -5};

    void hitFromPlayer(std::string_view partName, float amount, engine::Vector3 from) {
        location(soldier, partName).ApplyDamage(amount, {0, 0, 1}, from, &player->transform(), true, false);
    }
};

// The fifth argument of ApplyDamage, not the attacker's transform alone, marks the hit as the
// player's. A player's 10 to the head costs 10 * 4 = 40 and leaves 960, while the same hit from
// the other soldier costs a plain 10 on each part.
TEST_F(Damage, EachBodyPartMultipliesOnlyThePlayersDamage) {
    struct Case {
        const char* part;
        float multiplier;
    };
    const Case cases[] = {{"Head", 4},          {"Chest", 1.2f},    {"Hips", 1},        {"UpperArmR", 0.75f},
                          {"UpperArmL", 0.75f}, {"ForearmR", 0.6f}, {"ForearmL", 0.6f}, {"ThighR", 0.8f},
                          {"ThighL", 0.8f},     {"ShinR", 0.6f},    {"ShinL", 0.6f}};
    for (const Case& c : cases) {
        CharacterDamage& hp = damage(soldier);
        // Far more than any single hit here can take, so the soldier lives through all 22 hits.
        hp.hitPoints = 1000;
        location(soldier, c.part).ApplyDamage(10, {0, 0, 1}, nearPlayer, &player->transform(), true, false);
        EXPECT_FLOAT_EQ(hp.hitPoints, 1000 - 10 * c.multiplier) << c.part << " from the player";
        hp.hitPoints = 1000;
        location(soldier, c.part).ApplyDamage(10, {0, 0, 1}, {3, 1.5f, 0}, &enemy.transform(), false, false);
        EXPECT_FLOAT_EQ(hp.hitPoints, 990) << c.part << " from another soldier";
    }
}

// With 100 hit points at the start, the limit lies near 66.7. The rows stay clear of it both
// before and after the 1 point of damage: 70 to 69 is above, 60 to 59 below. The last two rows
// show that ignoreFriendlyFire or an explosion is enough, by itself, to hold the reaction back.
TEST_F(Damage, APlayerHitBelowTwoThirdsOfHealthTurnsTheSoldierOnThePlayer) {
    struct Case {
        float healthBefore;
        bool ignoreFriendlyFire;
        bool explosion;
        bool turns;
    };
    for (const Case c : {Case{70, false, false, false}, Case{60, false, false, true}, Case{60, true, false, false},
                         Case{60, false, true, false}}) {
        AI& brain = ai(soldier);
        // The second row leaves the brain alarmed; without this reset its values would carry into
        // the rows that expect no reaction.
        brain.damaged = false;
        brain.playerAttacked = false;
        brain.target = nullptr;
        brain.ignoreFriendlyFire = c.ignoreFriendlyFire;
        // Health is written directly rather than worn down by hits, because an earlier hit could
        // already have alarmed the brain.
        damage(soldier).hitPoints = c.healthBefore;
        damage(soldier).ApplyDamage(1, {0, 0, 1}, nearPlayer, &player->transform(), true, c.explosion, nullptr, 0);
        EXPECT_EQ(brain.damaged, c.turns) << c.healthBefore;
        EXPECT_EQ(brain.playerAttacked, c.turns) << c.healthBefore;
        EXPECT_EQ(brain.target.get(), c.turns ? player : nullptr) << c.healthBefore;
        if (c.turns) {
            // The expected 0.5 corresponds to a capsule 2 units high.
            EXPECT_FLOAT_EQ(brain.targetEyeHeight, 0.5f) << "a quarter of the player's capsule";
        }
    }
}

TEST_F(Damage, OnlyASoldierOfAnotherFactionBecomesTheTarget) {
    for (const int enemyFaction : {2, 3}) {
        AI& brain = ai(soldier);
        brain.damaged = false;
        brain.target = nullptr;
        ai(enemy).factionNum = enemyFaction;
        // A distinctive value, so the check below can tell that the target's eye height was taken
        // from the attacker's own AI.
        ai(enemy).eyeHeight = 0.55f;
        damage(soldier).hitPoints = 50;
        damage(soldier).ApplyDamage(1, {1, 0, 0}, {3, 1.5f, 0}, &enemy.transform(), false, false, nullptr, 0);
        // The expectation is derived from the soldier's own factionNum, so the test does not
        // depend on which number the template holds.
        const bool otherFaction = enemyFaction != brain.factionNum;
        EXPECT_EQ(brain.damaged, otherFaction) << enemyFaction;
        EXPECT_EQ(brain.target.get(), otherFaction ? &enemy : nullptr) << enemyFaction;
        EXPECT_EQ(brain.TargetAIComponent.get(), otherFaction ? &ai(enemy) : nullptr) << enemyFaction;
        if (otherFaction) {
            EXPECT_FLOAT_EQ(brain.targetEyeHeight, 0.55f);
        }
    }
}

TEST_F(Damage, EveryHitIsRememberedForTheDeathPushAndTheAlarm) {
    // Moves the clock away from zero, so a fresh attackedTime cannot be confused with a field
    // still at zero.
    headless.advance(1);
    // The direction is deliberately not of unit length: the check on attackDir2 requires it to be
    // stored as given. The null attacker must leave the brain unalarmed even though the hit is
    // recorded.
    damage(soldier).ApplyDamage(5, {1, 0, 2}, {4, 1, 4}, nullptr, false, true, nullptr, 0);
    EXPECT_FLOAT_EQ(damage(soldier).hitPoints, 95);
    EXPECT_EQ(damage(soldier).attackDir2, (engine::Vector3{1, 0, 2}));
    EXPECT_EQ(damage(soldier).attackerPos2, (engine::Vector3{4, 1, 4}));
    EXPECT_TRUE(damage(soldier).explosionCheck);
    EXPECT_FLOAT_EQ(ai(soldier).attackedTime, engine::Time::time());
    EXPECT_FALSE(ai(soldier).damaged) << "no attacker given";
}

// A backstab needs the player behind the soldier and a melee swing under way, shown by either a
// positive meleeSwingDelay or meleeActive. Then 5 * 32 = 160 leaves 840 of 1000; if either
// condition is missing, the hit takes 5 and leaves 995.
TEST_F(Damage, AMeleeSwingFromBehindTakesThirtyTwoTimesTheDamage) {
    // The weapon in the player's hands, as the inventory holds it.
    engine::Object& held = headless.create("Held Weapon");
    for (int i = 0; i < 3; ++i) held.addComponent<engine::AudioSource>();
    auto* weapon = held.addComponent<WeaponBehavior>();
    auto* inventory = headless.create("Weapons").addComponent<PlayerWeapons>();
    // The damage code reaches the swing state through this chain: the soldier's AI, its
    // PlayerWeaponsComponent, then the current weapon. Each link has to be set before the first
    // hit.
    inventory->CurrentWeaponBehaviorComponent = weapon;
    ai(soldier).PlayerWeaponsComponent = inventory;
    struct Case {
        bool behind;
        float swingDelay;
        bool meleeActive;
        float healthAfter;
    };
    for (const Case c : {Case{true, 0.3f, false, 1000 - 160}, Case{true, 0, true, 1000 - 160},
                         Case{true, 0, false, 995}, Case{false, 0.3f, false, 995}}) {
        weapon->meleeSwingDelay = c.swingDelay;
        weapon->meleeActive = c.meleeActive;
        // Written just before the hit with no frame in between, so this flag decides the case, not
        // the position passed as the hit's origin.
        ai(soldier).playerIsBehind = c.behind;
        damage(soldier).hitPoints = 1000;
        damage(soldier).ApplyDamage(5, {0, 0, 1}, nearPlayer, &player->transform(), true, false, nullptr, 0);
        EXPECT_FLOAT_EQ(damage(soldier).hitPoints, c.healthAfter) << c.behind << c.swingDelay << c.meleeActive;
        // 900 merely separates the two possible results, 840 and 995.
        const bool backstab = c.healthAfter < 900;
        // This float hides the weapon object of the same name for the rest of the loop body. The
        // tolerance around 0.95 accepts 0.9 to 1.0, the range a check every 0.1 s can produce.
        const float held = bulletTimeHeld();
        if (backstab)
            EXPECT_NEAR(held, 0.95f, 0.06f) << "0.9 s, checked every 0.1 s";
        else
            EXPECT_EQ(held, 0) << c.behind << c.swingDelay << c.meleeActive;
    }
}

TEST_F(Damage, TheHealthBarLearnsTheTotalAtStartAndShowsEachHit) {
    std::vector<std::string> errors;
    engine::Object* fresh = engine::spawn(engine::loadTemplate(kWoodland, errors), {6, 0, 0}, {});
    ASSERT_NE(fresh, nullptr);
    HealthBillboardManager* bar = damage(*fresh).HealthBar.get();
    ASSERT_NE(bar, nullptr) << "the soldier carries its floating bar";
    // Must come before the first step: the bar takes its total there, and 80 instead of the
    // template's 100 proves that it reads the soldier's current value.
    damage(*fresh).hitPoints = 80;
    headless.step();
    EXPECT_FLOAT_EQ(bar->totalHealth, 80);
    EXPECT_FALSE(bar->object().activeSelf());

    const float full = bar->originalBarScale;
    damage(*fresh).ApplyDamage(30, {0, 0, 1}, nearPlayer, nullptr, true, false, nullptr, 0);
    EXPECT_TRUE(bar->object().activeSelf());
    // 80 - 30 leaves 50, so the bar shrinks to 0.625 of its full width.
    EXPECT_FLOAT_EQ(bar->healthBar->sizeDelta.x, full * 50 / 80);
    // Takes 20 more than the 50 left; the width must stop at zero and not turn negative.
    damage(*fresh).ApplyDamage(70, {0, 0, 1}, nearPlayer, nullptr, true, false, nullptr, 0);
    EXPECT_FLOAT_EQ(bar->healthBar->sizeDelta.x, 0);
}

// Death comes at exactly zero, not below it: 99.5 leaves a living soldier with 0.5, and a further
// 0.5 kills.
TEST_F(Damage, TheSoldierDiesWhenAHitReachesItsHitPointsAndIgnoresLaterHits) {
    CharacterDamage& hp = damage(soldier);
    hp.ApplyDamage(99.5f, {0, 0, 1}, nearPlayer, nullptr, true, false, nullptr, 0);
    EXPECT_FLOAT_EQ(hp.hitPoints, 0.5f);
    EXPECT_TRUE(ai(soldier).enabled());
    hp.ApplyDamage(0.5f, {0, 0, 1}, nearPlayer, nullptr, true, false, nullptr, 0);
    EXPECT_FLOAT_EQ(hp.hitPoints, 0);
    EXPECT_TRUE(hp.ragdollActive);
    EXPECT_FALSE(ai(soldier).enabled());

    const int kills = GameController::Instance_.get()->EnemykillCount;
    // A marker the clock can never produce, so any new time stamp on the corpse would show.
    ai(soldier).attackedTime = -16;
    log.clear();
    // Attacker, direction, origin and explosion flag all differ from the earlier hits, so anything
    // overwritten would be noticed.
    hp.ApplyDamage(50, {1, 0, 0}, {9, 9, 9}, &enemy.transform(), false, true, nullptr, 0);
    EXPECT_FLOAT_EQ(hp.hitPoints, 0);
    EXPECT_EQ(hp.attackerPos2, nearPlayer) << "a dead soldier remembers no new hit";
    EXPECT_FLOAT_EQ(ai(soldier).attackedTime, -16);
    EXPECT_EQ(GameController::Instance_.get()->EnemykillCount, kills);
    EXPECT_TRUE(log.lines().empty());
}

// A chance of 1 takes the luck out of the test. The attacker is null, so the player flag is enough
// to earn the effect. The tolerance accepts 1.5 to 1.6 s for the 1.5 s requested.
TEST_F(Damage, AKillWithBulletTimeChanceOneStartsThePlayersBulletTime) {
    damage(soldier).sloMoDeathChance = 1;
    damage(soldier).sloMoDeathTime = 1.5f;
    damage(soldier).ApplyDamage(200, {0, 0, 1}, nearPlayer, nullptr, true, false, nullptr, 0);
    EXPECT_NEAR(bulletTimeHeld(), 1.55f, 0.06f);
}

TEST_F(Damage, ACloseHeadShotKillIsRewardedOncePerHead) {
    engine::Object& badge = *named("HeadShot Badge").front();
    struct Case {
        float distance;
        bool explosion;
        bool rewarded;
    };
    // Each of the first two rows breaks one condition, distance or cause of death; the last meets
    // both. A new soldier is used per row because headShotState stays set on the head that earned
    // it.
    for (const Case c : {Case{20, false, false}, Case{10, true, false}, Case{10, false, true}}) {
        engine::Object& target = spawnSoldier(kWoodland, {0, 0, 0});
        badge.setActive(false);
        log.clear();
        const int voices = audio.voicesInUse();
        // The origin is measured back from the real head position, so the distance in the table is
        // exact whatever the pose.
        engine::Vector3 head = part(target, "Head").transform().position();
        damage(target).hitPoints = 10;
        location(target, "Head")
            .ApplyDamage(50, {0, 0, 1}, head - engine::Vector3{0, 0, c.distance}, &player->transform(), true,
                         c.explosion);
        EXPECT_FLOAT_EQ(damage(target).hitPoints, 0);
        EXPECT_EQ(location(target, "Head").headShotState, c.rewarded) << c.distance;
        EXPECT_EQ(badge.activeSelf(), c.rewarded) << c.distance;
        EXPECT_EQ(log.contains("HeadShot"), c.rewarded) << c.distance;
        // The death cry plays in every case; the head-shot sound only with the reward.
        EXPECT_EQ(audio.voicesInUse() - voices, c.rewarded ? 2 : 1) << c.distance;
        world.destroy(target);
        headless.step();
    }
}

// The shot comes from 3 units away, well inside the rewarded range, so only the earlier death can
// explain the missing reward.
TEST_F(Damage, ShootingTheHeadOfACorpseIsNoHeadShot) {
    damage(soldier).ApplyDamage(500, {0, 0, 1}, nearPlayer, nullptr, true, false, nullptr, 0);
    log.clear();
    engine::Vector3 head = part(soldier, "Head").transform().position();
    location(soldier, "Head")
        .ApplyDamage(50, {0, 0, 1}, head - engine::Vector3{0, 0, 3}, &player->transform(), true, false);
    EXPECT_FALSE(location(soldier, "Head").headShotState);
    EXPECT_FALSE(named("HeadShot Badge").front()->activeSelf());
    EXPECT_FALSE(log.contains("HeadShot"));
}

// The hit must end at the body part: no health is lost and the exact message is logged, so
// rewording it in LocationDamage means changing it here too.
TEST_F(Damage, ABodyPartWithoutItsSoldierSaysSoAndIgnoresTheHit) {
    LocationDamage& head = location(soldier, "Head");
    head.AIComponent = nullptr;
    head.ApplyDamage(50, {0, 0, 1}, nearPlayer, &player->transform(), true, false);
    EXPECT_FLOAT_EQ(damage(soldier).hitPoints, 100);
    EXPECT_TRUE(
        log.contains("<color=red>LocationDamage:</color> NPC body part hit without reference to its main AI "
                     "script component, please set reference in inspector."));
}

}  // namespace
}  // namespace npc_test
