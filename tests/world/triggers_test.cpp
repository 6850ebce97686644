// Scripted triggers over the real soldier templates: an ambush that springs once, an item
// that is bait, and an escort led from leg to leg as the player catches up.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "npc/ai.h"
#include "npc/npc_registry.h"
#include "state/messages.h"
#include "tests/world/world_fixture.h"
#include "world/move_trigger.h"

namespace world_test {
namespace {

class Triggers : public WorldFixture {
protected:
    // Navigation is on because the escort has to walk between points. The registry is created
    // under the name its class gives, and stepped once, before a test builds soldiers into the
    // level.
    Triggers() : WorldFixture(Navigation::On) {
        headless.create(NPCRegistry::kObjectName).addComponent<NPCRegistry>();
        headless.step();
    }
    // Measured in three dimensions between the object's origin and the point, so a difference in
    // height counts too.
    float distance(engine::Object& a, engine::Vector3 b) { return (a.transform().position() - b).magnitude(); }
};

TEST_F(Triggers, AnAmbushWakesItsSoldiersOnceWhenThePlayerWalksInAndTheyFight) {
    // Components refer to soldiers by "id", while the test finds them by "name". The volume is 4
    // by 4 around the origin and so ends 2 units out on each side; the soldiers stand at z = 12,
    // outside it, turned to face the player's way in.
    build(R"({"objects": [
      {"id": "s1", "name": "Ambusher 1", "template": "Soldiers/SoldierDesert", "position": [-3, 0, 12], "rotation": [0, 180, 0]},
      {"id": "s2", "name": "Ambusher 2", "template": "Soldiers/SoldierDesert", "position": [3, 0, 12], "rotation": [0, 180, 0]},
      {"name": "Ambush Volume", "layer": 2, "position": [0, 1, 0], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [4, 2, 4]},
        {"type": "MonsterTrigger", "npcsToTrigger": ["s1", "s2"]}]}
    ]})");
    engine::Object& first = mustFind("Ambusher 1");
    engine::Object& second = mustFind("Ambusher 2");
    headless.advance(1);
    EXPECT_FALSE(first.activeSelf());
    EXPECT_FALSE(second.activeSelf());

    stepPlayerTo({0, 0, 0});
    EXPECT_TRUE(first.activeSelf());
    EXPECT_TRUE(second.activeSelf());
    EXPECT_TRUE(named("Ambush Volume").empty()) << "the trigger goes once sprung";

    second.setActive(false);  // were the trigger still there, walking in again would show it
    // Going out to z = -6 leaves the volume, whose edge is at -2, so the step back is a fresh
    // entry and not a continued stay.
    stepPlayerTo({0, 0, -6});
    stepPlayerTo({0, 0, 0});
    EXPECT_FALSE(second.activeSelf());

    AI& ambusher = ai(first);
    EXPECT_EQ(ambusher.factionNum, 2);
    EXPECT_FALSE(ambusher.countsTowardQuota) << "placed soldiers are not the level's quota";
    const float health = fpsPlayer->hitPoints;
    // Gives the woken soldier time to find the player and land at least one shot.
    headless.advance(8);
    EXPECT_EQ(ambusher.target.get(), player);
    EXPECT_LT(fpsPlayer->hitPoints, health) << "the woken soldier fires on the player";
}

TEST_F(Triggers, UsingTheBaitBringsOutTheHiddenSoldiers) {
    // The bait is an ordinary ration with one more component added by the scene, so it answers
    // both as food and as a trap.
    build(R"({"objects": [
      {"id": "t1", "name": "Trap Soldier", "template": "Soldiers/SoldierDesert", "position": [0, 0, 20]},
      {"name": "Bait", "template": "World/Ration", "position": [0, 0, -8], "components": [
        {"type": "MonsterItemTrap", "npcsToTrigger": ["t1"]}]}
    ]})");
    engine::Object& soldier = mustFind("Trap Soldier");
    headless.advance(1);
    EXPECT_FALSE(soldier.activeSelf());
    // The use action, as the player sends it to what it uses.
    engine::Object& bait = mustFind("Bait");
    // Hunger is off unless a test turns it on, so the ration refuses to be eaten and is still in
    // place when the second message reaches the trap.
    bait.sendMessageUpwards(message::PickUpItem, player);
    bait.sendMessageUpwards(message::ActivateObject);
    EXPECT_TRUE(soldier.activeSelf());
}

TEST_F(Triggers, AnEscortLeadsThePlayerFromLegToLeg) {
    // Leg 1 is the starting trigger and names leg 2 as the next one. Each volume reaches 2.5 units
    // from its centre, and leg 2 is centred on Point A, so the player starts the second leg by
    // catching up with the escort where the first one ended.
    build(R"({"objects": [
      {"id": "f", "name": "Escort", "template": "Soldiers/SoldierFriendly", "position": [0, 0, 0]},
      {"id": "a", "name": "Point A", "position": [0, 0, 10]},
      {"id": "b", "name": "Point B", "position": [8, 0, 16]},
      {"id": "leg1", "name": "Leg 1", "layer": 2, "position": [0, 1, 0], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [5, 2, 5]},
        {"type": "MoveTrigger", "npcToMove": "f", "movePosition": "a", "nextMoveTrigger": "leg2",
         "isStartingTrigger": true, "followSnds": ["sounds/voice_follow_1.wav"]}]},
      {"id": "leg2", "name": "Leg 2", "layer": 2, "position": [0, 1, 10], "components": [
        {"type": "BoxCollider", "isTrigger": true, "size": [5, 2, 5]},
        {"type": "MoveTrigger", "npcToMove": "f", "movePosition": "b", "runToGoal": true}]}
    ]})");
    engine::Object& escortBody = mustFind("Escort");
    AI& escort = ai(escortBody);
    MoveTrigger& leg1 = *mustFind("Leg 1").getComponent<MoveTrigger>();
    MoveTrigger& leg2 = *mustFind("Leg 2").getComponent<MoveTrigger>();
    // The same positions as Point A and Point B in the scene above; a change to one needs the
    // other changed too.
    const engine::Vector3 a{0, 0, 10}, b{8, 0, 16};
    headless.advance(1.5);
    EXPECT_TRUE(escort.leadPlayer);
    EXPECT_FALSE(escort.followOnUse) << "an escort is not ordered about";
    EXPECT_FALSE(leg2.object().activeSelf()) << "the second leg waits for the first";
    EXPECT_LT(distance(escortBody, {}), 1.0f) << "it waits for the player";

    const int voicesBefore = voices();
    // Inside leg 1, which spans z from -2.5 to 2.5.
    stepPlayerTo({0, 0, -1.5f});
    EXPECT_TRUE(leg1.moved);
    EXPECT_TRUE(escort.followed);
    EXPECT_GE(voices(), voicesBefore + 1) << "it says something as it sets off";
    EXPECT_TRUE(leg2.object().activeSelf());

    // At most 720 steps, 12 seconds at 60 a second, ending early once the leg is done. An escort
    // that never arrives fails the checks below instead of hanging the test.
    for (int frame = 0; frame < 60 * 12 && !leg1.rotated; ++frame) headless.step();
    // Compared with the escort's own arrival distance, so the test still holds if that is tuned.
    EXPECT_LT(distance(escortBody, a), escort.pickNextDestDist);
    EXPECT_TRUE(leg1.rotated);
    EXPECT_FALSE(escort.followed);
    // A finished leg is switched off, not destroyed, so the reference to it can still be read.
    EXPECT_FALSE(leg1.object().activeSelf()) << "a leg walked goes";

    // Leg 2 covers z from 7.5 to 12.5, so at 8 the player is just inside it.
    stepPlayerTo({0, 0, 8});
    EXPECT_TRUE(leg2.moved);
    for (int frame = 0; frame < 60 * 12 && !leg2.rotated; ++frame) headless.step();
    EXPECT_LT(distance(escortBody, b), escort.pickNextDestDist);
    EXPECT_FALSE(leg2.object().activeSelf());
}

}  // namespace
}  // namespace world_test
