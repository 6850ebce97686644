// Survival waves: the first after 5 s, each cleared wave paying 100 + 10 per
// wave number, a cover for the advertisement break, the next wave one larger.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "game/main_menu_controller.h"
#include "game/my_wave_manager.h"
#include "state/pref_store.h"
#include "tests/game/level_fixture.h"

namespace level_test {
namespace {

// Each test plays a survival level from its opening. The mode is set before the level starts, and
// mark() is called last, so the times given to at() count from the moment the wave controller is
// running.
class Waves : public LevelFixture {
protected:
    void SetUp() override {
        MainMenuController::ModeNo = MainMenuController::kSurvivalMode;
        startLevel();
        headless().step();  // the wave controller starts the frame after its root is switched on
        mark();
    }

    MyWaveManager& waves() { return *MyWaveManager::Instance.get().get(); }
    // Reports one death per enemy of the running wave. The count is read once before the loop, so
    // a wave of 3 gets exactly 3 reports whatever the calls do to the field. The soldiers
    // themselves stay in the level.
    void killWave() {
        for (int i = waves().enemies; i > 0; --i) waves().CheckEnemiesStatus();
    }
    bool reported(std::string_view event) const {
        return std::find(analytics.events.begin(), analytics.events.end(), event) != analytics.events.end();
    }
};

TEST_F(Waves, TheFirstWaveOfThreeStartsAfterFiveSeconds) {
    ASSERT_TRUE(MyWaveManager::Instance.get());
    EXPECT_EQ(waves().SpawnerNodes.size(), 3u);
    EXPECT_EQ(text("Wave Kills Text"), "0");
    EXPECT_EQ(text("Wave Total Text"), "/ 0");

    at(5 - kMargin);
    EXPECT_EQ(waves().waveNumber, 0);
    EXPECT_TRUE(enemies().empty());
    EXPECT_FALSE(active("Wave Counter"));

    at(5 + kMargin);
    EXPECT_EQ(waves().waveNumber, 1);
    EXPECT_EQ(waves().enemies, 3);
    EXPECT_EQ(text("Wave Total Text"), "/ 3");
    EXPECT_TRUE(active("Wave Counter"));
    EXPECT_TRUE(active("Dialog Panel"));
    EXPECT_EQ(text("Dialog Text"), "Wave Number 1");
    EXPECT_TRUE(reported("Wave1"));

    ASSERT_EQ(enemies().size(), 3u);
    const engine::Quaternion facing = object("Survival").transform().rotation();
    for (engine::Object* enemy : enemies()) {
        // A check on the random choice: it can catch a wrong template, but a pass does not prove
        // that the third can't be picked.
        EXPECT_NE(enemy->name(), "Sniper") << "only the first two templates are used";
        EXPECT_LT(engine::Quaternion::angle(enemy->transform().rotation(), facing), 0.1f);
        // Soldiers are matched to spawners by position, so the test doesn't depend on which
        // spawner gets which soldier.
        const bool atSpawner = std::any_of(waves().SpawnerNodes.begin(), waves().SpawnerNodes.end(), [&](auto& s) {
            return engine::Vector3::distance(s->transform().position(), enemy->transform().position()) < 1e-4f;
        });
        EXPECT_TRUE(atSpawner);
    }
}

TEST_F(Waves, ClearingAWavePaysAndTheNextOneLargerComesTwelveSecondsLater) {
    at(5 + kMargin);
    waves().CheckEnemiesStatus();
    EXPECT_EQ(text("Wave Kills Text"), "1");
    waves().CheckEnemiesStatus();
    EXPECT_EQ(text("Wave Kills Text"), "2");
    EXPECT_EQ(pref::read(pref::TotalCoins), 0);
    waves().CheckEnemiesStatus();
    EXPECT_EQ(text("Wave Kills Text"), "3");
    EXPECT_EQ(pref::read(pref::TotalCoins), 110);
    EXPECT_EQ(text("Dialog Text"), "Wave 1 Ended");
    // The next wave's size is already set when this one is cleared, twelve seconds before its
    // soldiers appear.
    EXPECT_EQ(waves().totalEnemies, 4);

    waves().CheckEnemiesStatus();  // a death between waves ends nothing
    EXPECT_EQ(pref::read(pref::TotalCoins), 110);

    // From here the times count from the clearing, not from the start of the level.
    mark();
    at(12 - kMargin);
    EXPECT_EQ(waves().waveNumber, 1);
    EXPECT_EQ(enemies().size(), 3u);
    at(12 + kMargin);
    EXPECT_EQ(waves().waveNumber, 2);
    EXPECT_EQ(waves().enemies, 4);
    // The first three were reported dead but not removed, so they still count beside the four new
    // ones.
    EXPECT_EQ(enemies().size(), 3u + 4u);
    EXPECT_EQ(text("Wave Total Text"), "/ 4");
    EXPECT_EQ(text("Dialog Text"), "Wave Number 2");
    EXPECT_TRUE(reported("Wave2"));

    killWave();
    // Wave 2 pays 100 + 10 * 2 = 120 on top of the 110 from wave 1, which makes 230.
    EXPECT_EQ(pref::read(pref::TotalCoins), 110 + 120);
    // Wave 2 was cleared just after 12 s, so wave 3 is due just after 24 s. At 25 s it has come,
    // and a second wave started by the same clearing would show as number 4.
    at(12 + 13);
    EXPECT_EQ(waves().waveNumber, 3) << "one wave per clearing";
    EXPECT_EQ(waves().enemies, 5);
}

TEST_F(Waves, TheBreakCoversTheScreenFromThreeToFiveAndAHalfSeconds) {
    at(5 + kMargin);
    killWave();
    mark();
    at(3 - kMargin);
    EXPECT_FALSE(active("Loading Screen"));
    EXPECT_EQ(text("Wave Kills Text"), "3");
    at(3 + kMargin);
    EXPECT_TRUE(active("Loading Screen"));
    // The counters go back to zero while the screen is covered; just before the cover they still
    // showed the finished wave.
    EXPECT_EQ(text("Wave Kills Text"), "0");
    EXPECT_EQ(text("Wave Total Text"), "/ 0");
    at(5.5 - kMargin);
    EXPECT_TRUE(active("Loading Screen"));
    at(5.5 + kMargin);
    EXPECT_FALSE(active("Loading Screen"));
}

}  // namespace
}  // namespace level_test
