// What a soldier's death sets off: the level's bookkeeping, the ragdoll or the dead body
// that replaces the soldier, the pushes, the dropped gun, arrows falling free, the
// registry being told, and the corpse's removal.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

#include "engine/content/template_store.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/constraint_joint.h"
#include "engine/ui/text.h"
#include "game/distortion_effect.h"
#include "game/game_controller.h"
#include "game/main_menu_controller.h"
#include "game/my_wave_manager.h"
#include "npc/remove_body.h"
#include "state/pref_store.h"
#include "tests/engine/math/math_expect.h"
#include "tests/npc/soldier_fixture.h"
#include "npc/npc_registry.h"
#include "npc/npc_spawner.h"
#include "weapons/arrow_object.h"

namespace npc_test {
namespace {

// The tests kill soldiers, then advance the headless world to chosen moments, because some effects
// are in place when the killing call returns and others follow frames or seconds later. The
// woodland soldier becomes a ragdoll itself, while the desert one is replaced by a separate dead
// body and disappears on the next frame. Level counters and the game mode are static and shared
// with the game code, so a test sets those it relies on before the kill. Values read from the
// soldier, such as its pose or the place of its gun, are taken before death changes them.
constexpr const char* kWoodland = "Soldiers/SoldierWoodland";
constexpr const char* kDesert = "Soldiers/SoldierDesert";
// Delayed work runs on a frame, not at an exact instant, so deadlines are checked a few of these
// before and after.
constexpr double kFrame = testing_support::HeadlessWorld::kFrameSeconds;



class Death : public SoldierFixture {
protected:
    // Bound while the fixture is constructed, so the base fixture must already have set up the
    // controller by then.
    GameController& level = *GameController::Instance_.get();

    // Tests compare this with an earlier count, as the level may already hold objects of that
    // name.
    std::size_t reinforcements() const { return named("Reinforcement").size(); }
    static std::vector<engine::Rigidbody*> bodiesOf(engine::Object& o) {
        return o.getComponentsInChildren<engine::Rigidbody>(true);
    }
};

// One soldier left in the batch makes this death finish it, while five active keep the level from
// being completed. The next batch brings two soldiers, which also refills enemiesLeft to 2.
TEST_F(Death, AStoryDeathCountsAtOnceAndSendsTheNextBatchHalfASecondLater) {
    engine::Object& soldier = spawnSoldier(kDesert);
    GameController::enemiesActive = 5;
    GameController::enemiesLeft = 1;
    const std::size_t before = reinforcements();

    kill(soldier);
    EXPECT_EQ(GameController::enemiesActive, 4);
    EXPECT_EQ(GameController::enemiesLeft, 0);
    EXPECT_EQ(level.EnemykillCount, 1);
    EXPECT_EQ(level.KillCountEnemyText->text, "1");

    // Stops two frames short of the half second; the three frames below then end one frame past
    // it.
    headless.advance(0.5 - 2 * kFrame);
    // The desert soldier is already destroyed here, so the delayed work must not depend on the
    // soldier object staying alive.
    EXPECT_TRUE(named("SoldierDesert").empty()) << "the soldier has gone; its bookkeeping runs on";
    EXPECT_EQ(reinforcements(), before);
    headless.advance(3 * kFrame);
    EXPECT_EQ(reinforcements(), before + 2);
    EXPECT_EQ(GameController::enemiesLeft, 2);
}

// The kill effect goes to each story soldier that falls and plays there; survival kills do not show it.
TEST_F(Death, AStoryDeathPlaysTheKillEffectWhereTheSoldierFell) {
    engine::Object& holder = headless.create("Kill Effect");
    engine::Object& effect = headless.create("Ring");
    // The effect hangs under the holder, so moving the holder to the fallen soldier carries the
    // effect along.
    effect.transform().setParent(&holder.transform());
    effect.setActive(false);
    holder.addComponent<distortion_effect>()->Effect = &effect;
    engine::Object& soldier = spawnSoldier(kDesert, {3, 0, 6});
    // Keeps this kill from being the last one, which would complete the level.
    GameController::enemiesActive = 5;

    kill(soldier, {3, 1.5f, 1});
    EXPECT_TRUE(engine::vectorsNear(holder.transform().position(), {3, 0, 6}, 0.05f));
    EXPECT_TRUE(effect.activeSelf());

    // Switched off again, so that a survival kill turning it on would be seen.
    effect.setActive(false);
    MainMenuController::ModeNo = MainMenuController::kSurvivalMode;
    headless.create("Waves").addComponent<MyWaveManager>()->enemies = 3;
    kill(spawnSoldier(kWoodland, {-4, 0, 6}), {-4, 1.5f, 1});
    EXPECT_FALSE(effect.activeSelf());
    // Still at the first soldier's place and not at {-4, 0, 6}: the survival kill neither shows
    // nor moves the effect.
    EXPECT_TRUE(engine::vectorsNear(holder.transform().position(), {3, 0, 6}, 0.05f));
}

TEST_F(Death, NoBatchComesWhileTheBatchStillHasLivingMembers) {
    engine::Object& soldier = spawnSoldier(kWoodland);
    GameController::enemiesActive = 5;
    GameController::enemiesLeft = 2;
    const std::size_t before = reinforcements();
    kill(soldier);
    // Twice the half-second delay, so a batch that was merely late would have arrived.
    headless.advance(1);
    EXPECT_EQ(reinforcements(), before);
    EXPECT_EQ(GameController::enemiesLeft, 1);
}

// The first soldier dies at 0 s and the second at 0.2 s, so their delayed checks fall due at 0.5 s
// and 0.7 s. Nothing is unlocked at 0.4 s. At 0.6 s the first check has found no enemy active and
// unlocked one level, and at 1.1 s the second must have added nothing.
TEST_F(Death, TheLastTwoDyingWithinHalfASecondCompleteTheLevelOnce) {
    engine::Object& first = spawnSoldier(kWoodland);
    engine::Object& second = spawnSoldier(kDesert, {3, 0, 0});
    GameController::enemiesActive = 2;
    // Compared as a difference, so the test does not depend on what the preference held before.
    const int unlockedBefore = pref::read(pref::UnlockedLevels);

    kill(first);
    headless.advance(0.2);
    kill(second, {3, 1.5f, -5});
    EXPECT_EQ(GameController::enemiesActive, 0);
    headless.advance(0.2);
    EXPECT_EQ(pref::read(pref::UnlockedLevels), unlockedBefore) << "completion waits for the bookkeeping delay";
    headless.advance(0.2);
    EXPECT_EQ(pref::read(pref::UnlockedLevels), unlockedBefore + 1);
    headless.advance(0.5);
    EXPECT_EQ(pref::read(pref::UnlockedLevels), unlockedBefore + 1) << "the second death must not complete again";
    EXPECT_EQ(level.EnemykillCount, 2);
}

// In this mode the wave manager's own count drops within the killing call. The story counters must
// stay untouched even after the time in which a story death would have finished its delayed work.
TEST_F(Death, InSurvivalTheWaveControllerIsToldAtOnceInstead) {
    MainMenuController::ModeNo = MainMenuController::kSurvivalMode;
    auto* waves = headless.create("Waves").addComponent<MyWaveManager>();
    waves->enemies = 3;
    engine::Object& soldier = spawnSoldier(kWoodland);
    const int active = GameController::enemiesActive;

    kill(soldier);
    EXPECT_EQ(waves->enemies, 2);
    headless.advance(1);
    EXPECT_EQ(GameController::enemiesActive, active);
    EXPECT_EQ(level.EnemykillCount, 0);
}

TEST_F(Death, ARagdollTurnsDynamicNextFrameAndItsLimbsStayJoined) {
    engine::Object& soldier = spawnSoldier(kWoodland);
    // Each jointed limb's place relative to its parent, taken while the soldier stands. If the
    // joints hold, these offsets barely change however the body falls.
    std::map<engine::Object*, engine::Vector3> jointOffsets;
    for (engine::ConstraintJoint* j : soldier.getComponentsInChildren<engine::ConstraintJoint>(true))
        jointOffsets[&j->object()] = j->transform().localPosition();
    // Guards the loop further down, which would pass without checking anything if no joints were
    // found.
    ASSERT_EQ(jointOffsets.size(), 10u);
    // While the soldier lives, its bodies are kinematic, moved by animation and not by physics.
    for (engine::Rigidbody* rb : bodiesOf(soldier)) ASSERT_TRUE(rb->isKinematic()) << rb->object().name();

    const int voices = audio.voicesInUse();
    kill(soldier);
    EXPECT_EQ(audio.voicesInUse(), voices + 1) << "the death cry";
    EXPECT_FALSE(ai(soldier).enabled());
    // The switch to dynamic bodies is expected only after a frame, not when the killing call
    // returns.
    headless.step();
    for (engine::Rigidbody* rb : bodiesOf(soldier)) EXPECT_FALSE(rb->isKinematic()) << rb->object().name();

    headless.advance(3);
    for (const auto& [limb, offset] : jointOffsets)
        EXPECT_LT(engine::Vector3::distance(limb->transform().localPosition(), offset), 0.06f) << limb->name();
    const float hipsHeight = part(soldier, "Hips").transform().position().y;
    EXPECT_LT(hipsHeight, 0.5f) << "fallen";
    EXPECT_GT(hipsHeight, 0.0f) << "on the ground, not through it";
}

TEST_F(Death, TheHitLimbIsPushedAlongTheShotAfterAMoment) {
    engine::Object& soldier = spawnSoldier(kWoodland);
    // The limbs keep the motion their animation gave them: let the first pose settle.
    headless.advance(0.2);
    // Goes through the chest's own damage component, so the struck limb is known and can receive
    // the push.
    location(soldier, "Chest").ApplyDamage(500, {0, 0, 10}, {0, 1.5f, -5}, &player->transform(), true, false);
    headless.step();
    EXPECT_NEAR(part(soldier, "Chest").getComponent<engine::Rigidbody>()->velocity().z, 0, 0.05f) << "not yet";
    // The push is missing after one frame and must be there after three.
    headless.step(2);
    const float chest = part(soldier, "Chest").getComponent<engine::Rigidbody>()->velocity().z;
    const float shin = part(soldier, "ShinL").getComponent<engine::Rigidbody>()->velocity().z;
    EXPECT_GT(chest, 0.4f);
    // The shin is only dragged along through the joints, so a clear lead of the chest shows that
    // the push went to the struck limb and not to the whole body.
    EXPECT_GT(chest, shin + 0.2f);
}

TEST_F(Death, AnExplosionThrowsEveryLimbAwayFromAPointBelowIt) {
    engine::Object& soldier = spawnSoldier(kWoodland);
    headless.advance(0.2);
    const engine::Vector3 blast{0, 1, 3};
    damage(soldier).ApplyDamage(500, {0, 0, -1}, blast, nullptr, false, true, nullptr, 0);
    headless.step(3);
    // The throw is measured from a point 2.5 units below the blast, so the limbs are driven
    // upwards as well as away. Each body needs some speed in that direction, unlike a shot, which
    // pushes one limb.
    const engine::Vector3 away = (soldier.transform().position() - (blast - engine::Vector3{0, 2.5f, 0})).normalized();
    for (engine::Rigidbody* rb : bodiesOf(soldier))
        EXPECT_GT(engine::Vector3::dot(rb->velocity(), away), 0.1f) << rb->object().name();
}

TEST_F(Death, TheDeadBodyTakesTheSoldiersPoseIsPushedAndRemovedAfterItsStay) {
    engine::Object& soldier = spawnSoldier(kDesert, {2, 0, 0});
    damage(soldier).bodyStayTime = 4;
    // An arm pose set by hand, so a corpse that kept its template's pose would fail the
    // comparison.
    part(soldier, "UpperArmR").transform().setLocalEulerAngles({-80, 0, 30});
    const engine::Quaternion armPose = part(soldier, "UpperArmR").transform().rotation();
    const engine::Vector3 headAt = part(soldier, "Head").transform().position();

    kill(soldier, {2, 1.3f, -5});
    std::vector<engine::Object*> corpses = named("DeadSoldierDesert");
    ASSERT_EQ(corpses.size(), 1u);
    engine::Object& corpse = *corpses.front();
    // Read before the next step, because the soldier is destroyed in it and must not be touched
    // afterwards.
    EXPECT_EQ(damage(soldier).dead.get(), &corpse);
    EXPECT_LT(engine::Quaternion::angle(part(corpse, "UpperArmR").transform().rotation(), armPose), 0.1f);
    EXPECT_LT(engine::Vector3::distance(part(corpse, "Head").transform().position(), headAt), 1e-4f);
    auto* remover = corpse.getComponent<RemoveBody>();
    ASSERT_NE(remover, nullptr);
    EXPECT_TRUE(remover->enabled());
    // The soldier's own stay time is handed to the corpse, which has to count it down after the
    // soldier has gone.
    EXPECT_FLOAT_EQ(remover->bodyStayTime, 4);

    headless.step();
    EXPECT_TRUE(named("SoldierDesert").empty());
    EXPECT_GT(part(corpse, "Chest").getComponent<engine::Rigidbody>()->velocity().z, 0.1f)
        << "pushed away from the shot";

    // Together with the step above this makes 4.9 s. Removal is due at 4 + 1 = 5 s, and the next
    // 0.2 s lead past it to 5.1 s.
    headless.advance(4.9 - kFrame);
    EXPECT_EQ(named("DeadSoldierDesert").size(), 1u) << "stay time plus the removal's second";
    headless.advance(0.2);
    EXPECT_TRUE(named("DeadSoldierDesert").empty());
}

TEST_F(Death, AnExplosionThrowsEveryPartOfTheDeadBodyAwayFromAPointBelowIt) {
    engine::Object& soldier = spawnSoldier(kDesert, {0, 0, 0});
    const engine::Vector3 blast{0, 1, 3};
    damage(soldier).ApplyDamage(500, {0, 0, -1}, blast, nullptr, false, true, nullptr, 0);
    engine::Object& corpse = *named("DeadSoldierDesert").front();
    headless.step();
    // The reference point is {0, 1 - 2.5, 3} = {0, -1.5, 3}, so away runs along {0, 1.5, -3}: back
    // from the blast and half as much upwards.
    const engine::Vector3 away = (engine::Vector3{0, 0, 0} - (blast - engine::Vector3{0, 2.5f, 0})).normalized();
    for (engine::Rigidbody* rb : bodiesOf(corpse))
        EXPECT_GT(engine::Vector3::dot(rb->velocity(), away), 0.2f) << rb->object().name();
}

// With a stay of 2 s the corpse goes after about 3 s when TotalEniemies is 0, but after about 2 s
// when it is 5. Without removeBody it is still there after 20 s.
TEST_F(Death, ARagdollCorpseIsRemovedAfterItsStayOnlyWhenAsked) {
    struct Case {
        bool removeBody;
        int totalEnemies;
        double present;  // seconds after death the corpse is still there
        double gone;     // and when it has gone; 0: never
    };
    for (const Case c : {Case{true, 0, 2.9, 3.1}, Case{true, 5, 2 - kFrame, 2 + 3 * kFrame}, Case{false, 0, 20, 0}}) {
        GameController::TotalEniemies = c.totalEnemies;
        engine::Object& soldier = spawnSoldier(kWoodland);
        damage(soldier).removeBody = c.removeBody;
        damage(soldier).bodyStayTime = 2;
        const double diedAt = engine::Time::time();
        kill(soldier);
        headless.advance(c.present);
        EXPECT_EQ(named("SoldierWoodland").size(), 1u) << c.removeBody << c.totalEnemies;
        if (c.gone > 0) {
            // Advances only by what remains, since part of the time since death has already
            // passed.
            headless.advance(c.gone - (engine::Time::time() - diedAt));
            EXPECT_TRUE(named("SoldierWoodland").empty()) << c.removeBody << c.totalEnemies;
        } else {
            // This corpse would never go by itself, and a leftover would spoil the count of
            // exactly one in any row that follows.
            world.destroy(soldier);
            headless.step();
        }
    }
}

TEST_F(Death, WithoutRagdollOrDeadBodyTheSoldierStaysWhereItDied) {
    engine::Object& soldier = spawnSoldier(kDesert, {5, 0, 5});
    // The desert soldier has no ragdoll to fall back on, so emptying this leaves nothing to take
    // its place. It must then stay put, exactly at its spawn point, and not be removed.
    damage(soldier).deadReplacement = {};
    kill(soldier, {5, 1.5f, 0});
    headless.advance(20);
    ASSERT_EQ(named("SoldierDesert").size(), 1u);
    EXPECT_EQ(soldier.transform().position(), (engine::Vector3{5, 0, 5}));
    EXPECT_TRUE(named("DeadSoldierDesert").empty());
}

TEST_F(Death, ArrowsInTheBodyFallFreeBeforeItGoes) {
    engine::Object& soldier = spawnSoldier(kDesert);
    engine::Object& arrow = headless.create("Arrow");
    arrow.transform().setParent(&part(soldier, "Chest").transform(), false);
    // Kinematic, a trigger and a child of the chest: the state of an arrow stuck in a body. The
    // checks below expect each of these to be undone.
    arrow.addComponent<engine::Rigidbody>()->setIsKinematic(true);
    arrow.addComponent<engine::BoxCollider>()->setIsTrigger(true);
    auto* flight = arrow.addComponent<ArrowObject>();
    // The arrow is inactive when the soldier dies, so the search for arrows must include inactive
    // children.
    arrow.setActive(false);

    kill(soldier);
    // The soldier goes in this step; an arrow still attached to it would go too.
    headless.step();
    ASSERT_EQ(named("Arrow").size(), 1u) << "it outlives the soldier";
    EXPECT_EQ(arrow.transform().parent(), nullptr);
    EXPECT_EQ(arrow.tag(), "Usable");
    EXPECT_FALSE(arrow.getComponent<engine::Rigidbody>()->isKinematic());
    EXPECT_FALSE(arrow.getComponent<engine::BoxCollider>()->isTrigger());
    EXPECT_TRUE(flight->falling);
}

// Both passes give the brain a registry and a spawner, so only the spawned flag can make the
// difference in the spawner's list.
TEST_F(Death, TheRegistryAlwaysAndTheSpawnerOfASpawnedSoldierLetItGo) {
    engine::Object& manager = headless.create("NPC Manager");
    auto* registry = manager.addComponent<NPCRegistry>();
    auto* spawner = manager.addComponent<NPCSpawner>();
    for (const bool spawned : {false, true}) {
        engine::Object& soldier = spawnSoldier(kWoodland);
        AI& brain = ai(soldier);
        brain.NPCRegistryComponent = registry;
        brain.NPCSpawnerComponent = spawner;
        brain.spawned = spawned;
        registry->RegisterNPC(brain);
        spawner->Npcs.emplace_back(&brain);
        kill(soldier);
        EXPECT_TRUE(registry->Npcs.empty());
        EXPECT_EQ(spawner->Npcs.size(), spawned ? 0u : 1u) << "only the spawner that made it is told";
        // The first pass leaves its soldier in the list; without clearing, the second would end
        // with one entry instead of none.
        spawner->Npcs.clear();
    }
}

// The shot comes from z = 5 and drives the nearer soldier towards the standing one. How many
// collider pairs touch depends on the fall, so the test asks only for at least one ignored pair.
TEST_F(Death, ACorpseFallingOnALivingSoldierStopsCollidingWithIt) {
    engine::Object& standing = spawnSoldier(kWoodland);
    engine::Object& falling = spawnSoldier(kWoodland, {0, 0, 0.7f});
    kill(falling, {0, 1.5f, 5}, {0, 0, -20});
    headless.advance(1.5);
    int ignored = 0;
    for (engine::Collider* a : standing.getComponentsInChildren<engine::Collider>(true))
        for (engine::Collider* b : falling.getComponentsInChildren<engine::Collider>(true))
            ignored += physics.getIgnoreCollision(*a, *b) ? 1 : 0;
    EXPECT_GT(ignored, 0);
    // Ignoring must not spread to the living soldier's own colliders, which are compared here with
    // one another.
    for (engine::Collider* a : standing.getComponentsInChildren<engine::Collider>(true))
        for (engine::Collider* b : standing.getComponentsInChildren<engine::Collider>(true))
            EXPECT_FALSE(physics.getIgnoreCollision(*a, *b)) << "only pairs with the dead";
}

TEST_F(Death, ARagdollDropsOneOfItsGunPickupsInPlaceOfTheHeldGun) {
    std::filesystem::path root = headless.folder() / "content/resources/Test/Pickup.json";
    // The temporary stream closes at the end of this statement, so the template is fully written
    // before it is loaded below.
    std::ofstream(root) << R"({"objects": [{"name": "Pickup", "components": [
        {"type": "Rigidbody"}, {"type": "BoxCollider", "size": [0.1, 0.1, 0.8]}, {"type": "WeaponPickup"}]}]})";
    std::vector<std::string> errors;
    engine::Object& soldier = spawnSoldier(kWoodland);
    // A list of one makes the choice of pickup certain.
    damage(soldier).gunItem = {engine::loadTemplate("Test/Pickup", errors)};
    damage(soldier).gunStayTime = 8;
    engine::Object& rifle = part(soldier, "Rifle");
    // Taken before the kill, as the pickup's place is judged against where the gun was held.
    const engine::Vector3 heldAt = rifle.transform().position();

    kill(soldier);
    headless.step();
    // The held gun is only switched off; the pickup is a separate new object, which gunInst refers
    // to.
    EXPECT_FALSE(rifle.activeSelf());
    std::vector<engine::Object*> pickups = named("Pickup");
    ASSERT_EQ(pickups.size(), 1u);
    EXPECT_EQ(damage(soldier).gunInst.get(), pickups.front());
    EXPECT_NEAR(pickups.front()->transform().position().z, heldAt.z + 0.45f, 0.05f) << "ahead along the facing";
    // Ends about 7.5 s after the drop, short of the 8 s stay; one more second leads past it.
    headless.advance(7.5);
    EXPECT_EQ(named("Pickup").size(), 1u) << "it lies there for its stay time";
    headless.advance(1);
    EXPECT_TRUE(named("Pickup").empty()) << "then it is taken away";
}

}  // namespace
}  // namespace npc_test
