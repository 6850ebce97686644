// Damage, instant-death, crush and lean-capsule damage against a real walking player.
#include <vector>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/sphere_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "npc/character_damage.h"
#include "npc/location_damage.h"
#include "player/volumes/damage_zone.h"
#include "player/volumes/elevator_crush_collider.h"
#include "player/volumes/instant_death_collider.h"
#include "player/volumes/lean_collider_damage.h"
#include "state/layers.h"
#include "tests/player/movement_fixture.h"
#include "tests/player/volumes/volume_scene.h"

namespace volume_test {
namespace {

using engine::Vector3;

// Places trigger volumes and damage receivers in the movement fixture's level, brings a player, a
// soldier or loose bodies into them, and reads the outcome from hit points, flags and active
// state. Volumes are mostly described as scene text before loading; the gas pocket is created at
// run time because it has to fit the soldier's head. Tests that need the player to enter or leave
// at a chosen moment use teleport() and then step the world.
class Hazards : public movement_test::MovementFixture {
protected:
    Hazards() {
    }

    void teleport(Vector3 centre) {
        // Only the position and velocity change here, so callers must step some time before
        // checking what a volume did. The velocity is zeroed so that speed from before the jump
        // does not carry the player out of the target. A centre at y = 1 suits a player standing
        // on the ground.
        walker->transform().setPosition(centre);
        body->setVelocity(Vector3::zero());
    }
};

TEST_F(Hazards, DamageVolumeWithDefaultsCostsOnePointEveryInterval) {
    load({0, 0, 0}, "", box("Fire", {0, 1, 0}, {3, 3, 3}, true, R"(, {"type": "DamageZone"})"));
    std::vector<float> hitTimes;
    float last = player->hitPoints;
    // Six seconds leave room for three hits at 1.75 s spacing (1.75, 3.5 and 5.25 s) even if the
    // first one already fell during loading. Stepping one frame at a time dates each hit to its
    // frame.
    for (double t = 0; t < 6; t += testing_support::HeadlessWorld::kFrameSeconds) {
        frames(1);
        if (player->hitPoints < last) {
            EXPECT_FLOAT_EQ(last - player->hitPoints, 1) << "one hit is one point";
            hitTimes.push_back(engine::Time::time());
        }
        last = player->hitPoints;
    }
    ASSERT_GE(hitTimes.size(), 3u);
    for (size_t i = 1; i < hitTimes.size(); ++i)
        EXPECT_NEAR(hitTimes[i] - hitTimes[i - 1], 1.75f, 0.03f) << "hit " << i;
}

TEST_F(Hazards, DamageVolumeLeavesThePlayerAloneOutsideIt) {
    load({0, 0, 0}, "", box("Fire", {6, 1, 0}, {3, 3, 3}, true, R"(, {"type": "DamageZone", "damage": 5})"));
    seconds(2);
    EXPECT_FLOAT_EQ(player->hitPoints, 100);
    teleport({6, 1, 0});
    // Far shorter than the 1.75 s between hits, so exactly one hit of 5 is expected: 100 - 5 = 95.
    seconds(0.1);
    EXPECT_FLOAT_EQ(player->hitPoints, 95);
}

TEST_F(Hazards, NpcBodyPartInDamageVolumeTakesNpcDamageEveryPhysicsStep) {
    // The soldier stands far from the player.
    const std::string soldier = R"({"name": "Soldier", "template": "Soldiers/SoldierDesert", "position": [0, 0, 60]})";
    build({0, 0, -60}, "", soldier);
    engine::Object& head = object("Head");
    ASSERT_NE(head.getComponent<LocationDamage>(), nullptr);
    frames(2);
    CharacterDamage* soldierHealth = object("Soldier").getComponent<CharacterDamage>();
    ASSERT_NE(soldierHealth, nullptr);
    engine::Object& zone = world.create("Gas");
    // A small pocket round the head alone: every part inside would take its share.
    zone.transform().setPosition(head.transform().position() + head.transform().up() * 0.15f);
    auto* gasBox = zone.addComponent<engine::BoxCollider>();
    gasBox->setSize({0.1f, 0.1f, 0.1f});
    gasBox->setIsTrigger(true);
    zone.addComponent<DamageZone>()->NpcDamage = 0.25f;
    // Lets the new trigger make contact with the head before measuring starts, so the first
    // measured frame already carries full damage.
    frames(2);

    int hurtSteps = 0;
    for (int i = 0; i < 30; ++i) {
        const float before = soldierHealth->hitPoints;
        // A frame need not hold exactly one physics step, so the expected loss is scaled by the
        // steps that really ran: two steps in a frame cost 0.5, none cost nothing.
        const auto stepsBefore = world.world().clock().physicsStepCount;
        frames(1);
        const auto steps = world.world().clock().physicsStepCount - stepsBefore;
        EXPECT_FLOAT_EQ(before - soldierHealth->hitPoints, 0.25f * static_cast<float>(steps)) << "frame " << i;
        hurtSteps += static_cast<int>(steps);
    }
    // Without this the loop could pass with no physics steps at all, comparing zero loss with zero
    // steps.
    EXPECT_GT(hurtSteps, 20);
    EXPECT_FLOAT_EQ(player->hitPoints, 100) << "the player is nowhere near";
}

// Pairs the volume's setting with the expected fate of an invulnerable player.
struct DeathCase {
    bool killInvulnerable;
    bool dies;
};

class InstantDeath : public Hazards, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(InstantDeath, InvulnerablePlayerDiesOnlyWhenTheVolumeKillsInvulnerable) {
    const DeathCase c = GetParam();
    const std::string volume = std::string(R"(, {"type": "InstantDeathCollider", "killInvulnerable": )") +
                               (c.killInvulnerable ? "true" : "false") + "}";
    build({0, 0, 0}, "", box("Pit", {0, 1, 0}, {3, 3, 3}, true, volume));
    player->invulnerable = true;
    seconds(0.5);
    EXPECT_EQ(player->hitPoints < 1, c.dies) << "hit points " << player->hitPoints;
    // A volume that kills the invulnerable also strips the flag from the player; the other kind
    // leaves it set.
    EXPECT_EQ(player->invulnerable, !c.killInvulnerable);
}

INSTANTIATE_TEST_SUITE_P(Volumes, InstantDeath, ::testing::Values(DeathCase{true, true}, DeathCase{false, false}));

TEST_F(Hazards, InstantDeathVolumeTakesFallingBodiesOutButNotLevelGeometry) {
    const std::string objects = box("Pit", {10, 1, 0}, {4, 2, 4}, true, R"(, {"type": "InstantDeathCollider"})") +
                                "," +
                                box("Crate", {10, 4, 0}, {0.5f, 0.5f, 0.5f}, false, R"(, {"type": "Rigidbody"})") +
                                "," + box("Rock", {10, 0.5f, 0}, {1, 1, 1}, false);
    // The pit fills y from 0 to 2. The crate's underside starts at 3.75 and falls 1.75 m to reach
    // it, about 0.6 s under normal gravity, well inside the 1.5 s stepped. The rock has no
    // Rigidbody and sits in the pit from the start, and the player stands 8 m from its edge.
    build({0, 0, 0}, "", objects);
    engine::Object& crate = object("Crate");
    engine::Object& rock = object("Rock");
    seconds(1.5);
    EXPECT_FALSE(crate.activeSelf());
    EXPECT_TRUE(rock.activeSelf());
    EXPECT_FLOAT_EQ(player->hitPoints, 100);
}

TEST_F(Hazards, CrushVolumeKillsThePlayerItCatches) {
    // The volume covers z from 5 to 7, so the player loaded at the origin is unhurt until it is
    // teleported in.
    load({0, 0, 0}, "", box("Under Lift", {0, 1, 6}, {2, 2, 2}, true, R"(, {"type": "ElevatorCrushCollider"})"));
    EXPECT_FLOAT_EQ(player->hitPoints, 100);
    teleport({0, 1, 6});
    seconds(0.2);
    EXPECT_LT(player->hitPoints, 1);
}

TEST_F(Hazards, CrushHappensOnceAndReArmsOnlyOnLeavingMoreThanASecondLater) {
    load({0, 0, 0}, "", box("Under Lift", {0, 1, 6}, {2, 2, 2}, true, R"(, {"type": "ElevatorCrushCollider"})"));
    auto* crush = object("Under Lift").getComponent<ElevatorCrushCollider>();
    // Invulnerable, the player survives each crush; every blow still counts as a hit taken.
    player->invulnerable = true;
    const Vector3 inside{0, 1, 6}, outside{0, 1, 0};
    // The time of the last damage stands in for a hit count: it moves only if another blow lands.
    auto hits = [&] { return player->timeLastDamaged; };

    teleport(inside);
    seconds(0.2);
    ASSERT_TRUE(crush->fxPlayed);
    const float firstCrush = crush->crushTime;
    EXPECT_FLOAT_EQ(hits(), firstCrush);

    teleport(outside);  // leaves 0.2 s after the crush: still armed off
    seconds(0.2);
    EXPECT_TRUE(crush->fxPlayed);
    teleport(inside);
    // The stay lasts from about 0.4 s to 1.6 s after the crush, past the one second mark, which
    // shows that time alone does not re-arm the volume while the player is inside.
    seconds(1.2);
    EXPECT_FLOAT_EQ(crush->crushTime, firstCrush) << "no second crush on re-entering soon";
    EXPECT_FLOAT_EQ(hits(), firstCrush);

    teleport(outside);  // leaves well over a second after the crush
    seconds(0.2);
    EXPECT_FALSE(crush->fxPlayed);
    teleport(inside);
    seconds(0.2);
    EXPECT_TRUE(crush->fxPlayed);
    // The second entry comes about 0.2 + 0.2 + 1.2 + 0.2 = 1.8 s after the first crush, so a
    // margin of 1.5 s tells a new crush from the old one.
    EXPECT_GT(crush->crushTime, firstCrush + 1.5f);
    EXPECT_FLOAT_EQ(hits(), crush->crushTime);
}

TEST_F(Hazards, HitOnTheLeanCapsuleHurtsThePlayer) {
    const std::string lean =
        R"({"id": "lean", "name": "Lean Capsule", "layer": 20, "position": [-1.5, 1.4, 0], "components": [
            {"type": "CapsuleCollider", "radius": 0.45, "height": 1.5},
            {"type": "LeanColliderDamage", "FPSPlayerComponent": "player"}]})";
    // The ids tie the scene together: the walker's leanObj names the capsule, and the capsule's
    // damage component names the player it passes hits to.
    load({0, 0, 0}, R"(, "leanObj": "lean")", lean);
    hold("Lean Left", true);
    // The ray is cast only once the walker holds the capsule's collider and has it enabled.
    ASSERT_TRUE(until([&] { return walker->leanCol && walker->leanCol->enabled(); }, 1));
    engine::RaycastHit hit;
    // Shot along +x from the player's left and masked to the lean layer, so the player's own body
    // cannot be what it reports.
    ASSERT_TRUE(engine::Physics::raycast({-5, 1.4f, 0}, {1, 0, 0}, hit, 10, layer::bit(layer::Lean)));
    auto* forward = hit.collider->object().getComponent<LeanColliderDamage>();
    ASSERT_NE(forward, nullptr);
    // The damage arrives unscaled: 100 - 12 = 88.
    forward->ApplyDamage(12);
    EXPECT_FLOAT_EQ(player->hitPoints, 88);
}

}  // namespace
}  // namespace volume_test
