// The general wave mode over its own small level (two spawners on one route, a two-row
// wave table, the player's wave and warm-up read-outs): warm-up, release, kills, banner,
// the end-of-wave sound and bullet time, and back to the first row after the last.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/file_read.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "npc/npc_spawner.h"
#include "npc/wave_manager.h"
#include "state/pref_store.h"
#include "tests/npc/soldier_fixture.h"

namespace npc_test {
namespace {

std::string spawnerTestScene() {
    std::string text, problem;
    if (!engine::readTextFile(FPS_NPC_TEST_DIR "/scenes/SpawnerTest.json", text, problem))
        ADD_FAILURE() << "SpawnerTest.json: " << problem;
    return text;
}

class Waves : public SoldierFixture {
protected:
    // The wave read-outs are the player's, shown only in the wave game type.
    Waves() : SoldierFixture(spawnerTestScene(), [] { pref::write(pref::GameType, 2); }) {}

    WaveManager& manager = *headless.find("Wave Manager")->getComponent<WaveManager>();
    engine::Text& warmupUi = *headless.find("Warmup")->getComponent<engine::Text>();
    engine::Text& waveUi = *headless.find("Wave")->getComponent<engine::Text>();

    std::vector<engine::Object*> livingSoldiers() const {
        std::vector<engine::Object*> out;
        for (const auto& spawner : manager.NpcSpawners)
            for (const auto& ai : spawner->Npcs)
                if (ai && ai->enabled()) out.push_back(&ai->object());
        return out;
    }
    bool released() const { return !manager.NpcSpawners.front()->pauseSpawning; }
    double now() const { return world.clock().time; }
    // Steps until `done` holds; false after `limit` seconds of game time.
    bool stepUntil(const std::function<bool()>& done, double limit = 40) {
        const double end = now() + limit;
        while (!done()) {
            if (now() > end) return false;
            headless.step();
        }
        return true;
    }
    // Kills each soldier of the wave as it comes, checking the remaining count after each death.
    void clearWave() {
        const int wave = manager.waveNumber;
        const int total = manager.NpcsToSpawn;
        int killed = 0;
        const double end = now() + 40;
        while (manager.waveNumber == wave && now() < end) {
            for (engine::Object* soldier : livingSoldiers()) {
                EXPECT_FALSE(manager.asource->isPlaying()) << "nothing sounds while the wave is fought";
                kill(*soldier);
                ++killed;
            }
            if (manager.waveNumber != wave) break;
            headless.step(3);
            EXPECT_EQ(waveUi.text, "Wave " + std::to_string(wave) + " - Remaining : " + std::to_string(total - killed));
        }
        EXPECT_NE(manager.waveNumber, wave) << "wave " << wave << " never ended";
        EXPECT_EQ(killed, total);
    }
};

TEST_F(Waves, TheFirstWarmupCountsDownWithoutABannerAndReleasesTheSpawnersWithTheStartSound) {
    EXPECT_EQ(manager.waveNumber, 1);
    EXPECT_EQ(manager.NpcsToSpawn, 3);
    headless.step(2);  // the remaining count follows in the physics step
    EXPECT_EQ(waveUi.text, "Wave 1 - Remaining : 3");
    EXPECT_FALSE(manager.asource->isPlaying()) << "no wave has ended";
    EXPECT_FALSE(fpsPlayer->bulletTimeActive);
    for (const auto& spawner : manager.NpcSpawners) {
        EXPECT_TRUE(spawner->pauseSpawning);
        EXPECT_TRUE(spawner->huntPlayer);
        EXPECT_FALSE(spawner->unlimitedSpawning);
    }
    EXPECT_EQ(manager.NpcSpawners[0]->NpcsToSpawn, 2);
    EXPECT_EQ(manager.NpcSpawners[1]->maxActiveNpcs, 1);

    std::vector<std::string> shown = {warmupUi.text};
    bool noneEarly = true;
    ASSERT_TRUE(stepUntil([&] {
        if (warmupUi.text != shown.back()) shown.push_back(warmupUi.text);
        noneEarly = noneEarly && livingSoldiers().empty();
        return released();
    }, 6));
    EXPECT_TRUE(noneEarly) << "no soldier before the release";
    headless.step();  // the read-out draws the frame after
    shown.push_back(warmupUi.text);
    EXPECT_EQ(shown, (std::vector<std::string>{"Warmup Time : 5", "Warmup Time : 4", "Warmup Time : 3",
                                               "Warmup Time : 2", "Warmup Time : 1", "Warmup Time : 0",
                                               "INCOMING WAVE"}));
    EXPECT_NEAR(now(), 5, 0.05) << "the warm-up lasts its time";
    EXPECT_TRUE(manager.asource->isPlaying()) << "the start sound";
    EXPECT_FALSE(manager.NpcSpawners[1]->pauseSpawning);

    headless.step(2);
    ASSERT_EQ(livingSoldiers().size(), 2u) << "one from each spawner, its load";
    for (engine::Object* soldier : livingSoldiers()) EXPECT_TRUE(ai(*soldier).huntPlayer);

    headless.advance(4.5);
    EXPECT_FALSE(warmupUi.enabled()) << "the banner has faded out";
    EXPECT_LE(warmupUi.color.a, 0.0f);
}

TEST_F(Waves, TwoRowsPlayOneTwoOneTwoAndEachLaterWaveOpensWithBannerEndSoundAndBulletTime) {
    std::vector<int> played = {manager.waveNumber};
    for (int change = 0; change < 3; ++change) {
        ASSERT_TRUE(stepUntil([&] { return released(); }));
        // Past the start sound; the second wave is cleared while the banner is fading out.
        headless.advance(change == 1 ? 3.3 : 2);
        clearWave();
        const double bannerStart = now();
        played.push_back(manager.waveNumber);

        EXPECT_TRUE(manager.asource->isPlaying()) << "the wave-end sound";
        EXPECT_EQ(manager.killedNpcs, 0);
        EXPECT_EQ(manager.NpcsToSpawn, 3);
        for (const auto& spawner : manager.NpcSpawners) EXPECT_TRUE(spawner->pauseSpawning);
        headless.step();
        EXPECT_EQ(warmupUi.text, "WAVE COMPLETE");
        EXPECT_NEAR(bulletTimeHeld(), 1.05f, 0.06f) << "1 s, checked every 0.1 s";
        EXPECT_EQ(waveUi.text, "Wave " + std::to_string(manager.waveNumber) + " - Remaining : 3");

        ASSERT_TRUE(stepUntil([&] { return warmupUi.text != "WAVE COMPLETE"; }));
        EXPECT_NEAR(now() - bannerStart, 3, 0.05) << "the banner stands 3 s before the countdown";
        EXPECT_EQ(warmupUi.text, "Warmup Time : 5");
        EXPECT_TRUE(warmupUi.enabled()) << "no fade left over from the last wave";
        EXPECT_EQ(warmupUi.color.a, 1.0f);
        const auto* rect = headless.find("Warmup")->getComponent<engine::RectTransform>();
        EXPECT_EQ(rect->anchoredPosition, (engine::Vector2{0, 120})) << "back where the banner began";
    }
    EXPECT_EQ(played, (std::vector<int>{1, 2, 1, 2}));
}

}  // namespace
}  // namespace npc_test
