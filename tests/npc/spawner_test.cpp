// Spawners: the first soldier at once, then one per delay while fewer than the limit live,
// a total when not unlimited, pausing, and what a spawned soldier is told before it wakes.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/content_root.h"
#include "engine/content/template_store.h"
#include "engine/core/world.h"
#include "game/game_controller.h"
#include "npc/npc_spawner.h"
#include "npc/waypoint_group.h"
#include "tests/npc/soldier_fixture.h"

namespace npc_test {
namespace {

// What a spawned soldier's AI held when the copy's enable hooks ran.
class EnableProbe : public engine::Component {
public:
    void onEnable() override {
        const AI& ai = *object().getComponent<AI>();
        seen = {ai.spawned, ai.NPCSpawnerComponent.get(), ai.huntPlayer, ai.waypointGroup.get(),
                ai.walkOnPatrol, ai.standWatch, ai.firstWaypoint};
    }
    struct Seen {
        bool spawned = false;
        NPCSpawner* spawner = nullptr;
        bool huntPlayer = false;
        WaypointGroup* waypointGroup = nullptr;
        bool walkOnPatrol = true;
        bool standWatch = true;
        int firstWaypoint = 0;
    } seen;
};
ENGINE_REGISTER_COMPONENT(EnableProbe);

class Spawner : public SoldierFixture {
protected:
    Spawner() { GameController::enemiesActive = 1000; }  // the story level must not end mid-test

    NPCSpawner& makeSpawner(std::string_view templatePath = "Soldiers/SoldierWoodland") {
        engine::Object& o = headless.create("Spawner");
        o.transform().setPositionAndRotation({4, 0, 6}, engine::Quaternion::identity());
        auto* spawner = o.addComponent<NPCSpawner>();
        std::vector<std::string> errors;
        spawner->NPCPrefab = engine::loadTemplate(templatePath, errors);
        EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
        return *spawner;
    }
    static std::vector<engine::Object*> living(const NPCSpawner& spawner) {
        std::vector<engine::Object*> out;
        for (const auto& ai : spawner.Npcs)
            if (ai && ai->enabled() && !ai->object().destroyPending()) out.push_back(&ai->object());
        return out;
    }
};

TEST_F(Spawner, WithDefaultsItSpawnsAtOnceThenEveryThirtySecondsUpToThreeAliveWithoutEnd) {
    NPCSpawner& spawner = makeSpawner();
    headless.step();
    EXPECT_EQ(spawner.spawnedNpcAmt, 1) << "the first spawn does not wait";
    ASSERT_EQ(spawner.Npcs.size(), 1u);
    EXPECT_EQ(spawner.NPCInstance.get(), &spawner.Npcs.front()->object());
    EXPECT_EQ(engine::Vector3::distance(spawner.NPCInstance->transform().position(), {4, 0, 6}), 0.0f);

    headless.advance(29.8);
    EXPECT_EQ(spawner.spawnedNpcAmt, 1);
    headless.advance(0.4);
    EXPECT_EQ(spawner.spawnedNpcAmt, 2);
    headless.advance(30);
    EXPECT_EQ(spawner.spawnedNpcAmt, 3);
    headless.advance(45);
    EXPECT_EQ(spawner.spawnedNpcAmt, 3) << "three alive is the limit";

    // Each death frees a place, past the total a limited spawner would stop at.
    for (int expected = 4; expected <= 6; ++expected) {
        kill(*living(spawner).front());
        headless.step();
        EXPECT_EQ(spawner.spawnedNpcAmt, expected);
        EXPECT_EQ(living(spawner).size(), 3u);
        headless.advance(30);
        EXPECT_EQ(spawner.spawnedNpcAmt, expected) << "no fourth soldier while three live";
    }
}

TEST_F(Spawner, ASoldierKilledOrRemovedFreesItsPlace) {
    const std::vector<std::string> ways = {"killed", "destroyed"};
    for (const std::string& way : ways) {
        NPCSpawner& spawner = makeSpawner();
        spawner.maxActiveNpcs = 1;
        spawner.spawnDelay = 0.5f;
        headless.advance(1.5);
        ASSERT_EQ(spawner.spawnedNpcAmt, 1) << way;
        engine::Object& soldier = *spawner.NPCInstance;
        if (way == "killed")
            kill(soldier);
        else
            world.destroy(soldier);
        headless.advance(0.1);
        EXPECT_EQ(spawner.spawnedNpcAmt, 2) << way;
        world.destroy(spawner.object());
        headless.step();
    }
}

TEST_F(Spawner, ALimitedSpawnerStopsAtItsTotalEvenWhenAllAreDead) {
    NPCSpawner& spawner = makeSpawner("Soldiers/SoldierDesert");
    spawner.unlimitedSpawning = false;
    spawner.NpcsToSpawn = 2;
    spawner.maxActiveNpcs = 5;
    spawner.spawnDelay = 0.2f;
    headless.advance(2);
    EXPECT_EQ(spawner.spawnedNpcAmt, 2);
    for (engine::Object* soldier : living(spawner)) kill(*soldier);
    EXPECT_TRUE(spawner.Npcs.empty()) << "each death leaves the spawner's list";
    headless.advance(2);
    EXPECT_EQ(spawner.spawnedNpcAmt, 2);
}

TEST_F(Spawner, APausedSpawnerWaitsAndSpawnsOnceReleased) {
    NPCSpawner& spawner = makeSpawner();
    spawner.pauseSpawning = true;
    headless.advance(40);
    EXPECT_EQ(spawner.spawnedNpcAmt, 0);
    spawner.pauseSpawning = false;
    headless.step();
    EXPECT_EQ(spawner.spawnedNpcAmt, 1);
}

TEST_F(Spawner, ASpawnedSoldierKnowsItsSpawnerBeforeItWakesAndIsStartedOnceOnItsWay) {
    const std::filesystem::path probed = engine::contentRoot() / "resources/Test/Probed.json";
    std::ofstream(probed) << R"({"objects": [{"name": "Probed", "components": [{"type": "AI"}, {"type": "EnableProbe"}]}]})";
    engine::Object& routeObject = headless.create("Route");
    for (const engine::Vector3 at : {engine::Vector3{-3, 0, 2}, engine::Vector3{3, 0, 2}}) {
        engine::Object& point = headless.create("Waypoint");
        point.transform().setParent(&routeObject.transform());
        point.transform().setPositionAndRotation(at, engine::Quaternion::identity());
    }
    auto* route = routeObject.addComponent<WaypointGroup>();
    headless.step();

    for (const bool hunting : {false, true}) {
        NPCSpawner& spawner = makeSpawner("Test/Probed");
        spawner.waypointGroup = route;
        spawner.firstWaypoint = 2;
        spawner.huntPlayer = hunting;
        spawner.pauseSpawning = true;  // spawned by hand below, not by the frame

        const std::size_t routinesBefore = world.routines().count();
        spawner.Spawn(spawner.NPCPrefab);
        EXPECT_EQ(world.routines().count(), routinesBefore + 1) << "the spawn routine, once, and nothing else";

        ASSERT_TRUE(spawner.NPCInstance);
        const EnableProbe::Seen& seen = spawner.NPCInstance->getComponent<EnableProbe>()->seen;
        EXPECT_TRUE(seen.spawned);
        EXPECT_EQ(seen.spawner, &spawner);
        EXPECT_EQ(seen.huntPlayer, hunting);
        EXPECT_EQ(seen.waypointGroup, route);
        EXPECT_FALSE(seen.walkOnPatrol);
        EXPECT_FALSE(seen.standWatch);
        EXPECT_EQ(seen.firstWaypoint, 2);

        const AI& brain = ai(*spawner.NPCInstance);
        const engine::Vector3 goal = hunting ? player->transform().position() : engine::Vector3{3, 0, 2};
        EXPECT_LT(engine::Vector3::distance(brain.startPosition, goal), 1e-4f) << "hunting " << hunting;
        EXPECT_TRUE(brain.orderedMove) << "it runs there";
        EXPECT_EQ(spawner.spawnedNpcAmt, 1);
        EXPECT_EQ(spawner.spawnTime, static_cast<float>(world.clock().time));
    }
}

}  // namespace
}  // namespace npc_test
