// A level's set-up: environment, player placement, the enemy quota and its first
// batch, the chosen gun and the stored sound and auto-fire settings.
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/audio_listener.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/math/vector3.h"
#include "game/main_menu_controller.h"
#include "game/my_wave_manager.h"
#include "state/pref_store.h"
#include "tests/game/level_fixture.h"
#include "weapons/player_weapons.h"

namespace level_test {
namespace {

using LevelStart = LevelFixture;

// The tolerances absorb float rounding when rotations are built from angles. They cannot mix up
// two spawners, since the fixture's lie at least 18 units apart.
bool samePlace(const engine::Transform& a, const engine::Transform& b) {
    return engine::Vector3::distance(a.position(), b.position()) < 1e-4f &&
           engine::Quaternion::angle(a.rotation(), b.rotation()) < 0.1f;
}

// Position and rotation must both match the same spawner. Empty references are skipped, and an
// empty list gives false.
bool atSomeSpawner(const engine::Object& o, const std::vector<engine::Ref<engine::Object>>& spawners) {
    for (const auto& s : spawners)
        if (s && samePlace(o.transform(), s->transform())) return true;
    return false;
}

TEST_F(LevelStart, AnEmptyStoreStartsLevelOneInTheFirstEnvironmentWithTwoEnemies) {
    startLevel();
    GameController& gc = level();
    EXPECT_TRUE(sceneLoaded("Env1"));
    EXPECT_FALSE(sceneLoaded("Env2"));
    EXPECT_EQ(world().activeScene()->name(), "GamePlay") << "the environment comes in additively";
    EXPECT_TRUE(active("Env Root 1"));
    EXPECT_FALSE(active("Env Root 2"));

    // Level one takes the first entry of the fixture's NumberofEnemys, 4. That is the quota for
    // the whole level; only the first batch of two is in the world yet.
    EXPECT_EQ(GameController::enemiesActive, 4);
    EXPECT_EQ(text("Total Enemy Text"), "/4");
    EXPECT_TRUE(active("Enemy Counter"));
    // The scene file stores 7 here, so 0 shows that set-up reset the count. The kill text keeps
    // its authored value, so set-up did not write to it.
    EXPECT_EQ(gc.EnemykillCount, 0);
    EXPECT_EQ(text("Kill Count Text"), "untouched");

    ASSERT_EQ(gc.EnemySpawner.size(), 3u);
    ASSERT_EQ(enemies().size(), 2u);
    for (engine::Object* enemy : enemies()) EXPECT_TRUE(atSomeSpawner(*enemy, gc.EnemySpawner)) << enemy->name();
    ASSERT_EQ(gc.PlayerSpawner.size(), 2u);
    EXPECT_TRUE(atSomeSpawner(object("Player Body"), gc.PlayerSpawner));

    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(engine::Time::targetFrameRate(), 60);
    EXPECT_FALSE(engine::Input::pointerLocked());
    EXPECT_EQ(object("Weapons").getComponent<PlayerWeapons>()->currentWeapon, 3);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1);
    EXPECT_TRUE(GameController::autofireflag);
    EXPECT_TRUE(active("Auto Fire Sprite"));
}

// Level 7 is there because it lies beyond the two environments, so a plain index by level number
// would not do: 7 is odd and gives "Env1", just as 1 does.
TEST_F(LevelStart, TheLevelNumbersParityPicksTheEnvironment) {
    struct Case {
        int level;
        const char* scene;
        const char* root;
        const char* otherScene;
        const char* otherRoot;
    } cases[] = {
        {1, "Env1", "Env Root 1", "Env2", "Env Root 2"},
        {2, "Env2", "Env Root 2", "Env1", "Env Root 1"},
        {7, "Env1", "Env Root 1", "Env2", "Env Root 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Each case needs its own world and empty store. The preference must be written after
        // open(), which replaces the store, and before startLevel(), which uses it.
        open();
        pref::write(pref::CurrentLevel, c.level);
        startLevel();
        EXPECT_TRUE(sceneLoaded(c.scene));
        EXPECT_TRUE(active(c.root));
        EXPECT_FALSE(sceneLoaded(c.otherScene));
        EXPECT_FALSE(active(c.otherRoot));
    }
}

// The expected slot is the stored gun number plus 3: gun 2 gives slot 5 and gun 0 gives slot 3.
// With no number stored the result is slot 3 as well.
TEST_F(LevelStart, StoredGunSoundAndAutoFireApplyAtTheStart) {
    struct Case {
        int gun;  // -1: absent
        const char* music;
        const char* autoFire;
        int slot;
        float volume;
        bool autofire;
    } cases[] = {
        {2, "False", "True", 5, 0, true},
        {0, "true", "False", 3, 0, false},  // only the exact text "True" is on
        {-1, "True", "yes", 3, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        open();
        if (c.gun >= 0) pref::write(pref::GunID, c.gun);
        pref::write(pref::Music, c.music);
        pref::write(pref::AutoFire, c.autoFire);
        // The static flag starts at the opposite of the expected value, so the check passes only
        // if set-up really writes it.
        GameController::autofireflag = !c.autofire;
        startLevel();
        EXPECT_EQ(object("Weapons").getComponent<PlayerWeapons>()->currentWeapon, c.slot);
        EXPECT_FLOAT_EQ(engine::AudioListener::volume(), c.volume);
        EXPECT_EQ(GameController::autofireflag, c.autofire);
        EXPECT_EQ(active("Auto Fire Sprite"), c.autofire);
    }
}

TEST_F(LevelStart, LevelsPastTheTableTakeARandomOneOfTheFirstTenTotals) {
    // These are the first ten entries of the fixture's NumberofEnemys. Its last two, 99 and 98,
    // are left out, so a draw over the whole table would be caught as soon as it hit one.
    const std::set<int> firstTen{4, 6, 1, 8, 3, 5, 7, 9, 2, 10};
    std::set<int> seen;
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
        open(seed);
        pref::write(pref::CurrentLevel, 12);
        startLevel();
        const int total = GameController::enemiesActive;
        EXPECT_TRUE(firstTen.count(total)) << total;
        EXPECT_EQ(text("Total Enemy Text"), "/" + std::to_string(total));
        // A drawn total of 1 leaves room for one enemy; any other total starts with two.
        EXPECT_EQ(enemies().size(), total == 1 ? 1u : 2u);
        seen.insert(total);
    }
    // The seeds are fixed, and two different totals among the eight runs are enough to rule out a
    // constant.
    EXPECT_GE(seen.size(), 2u) << "the total is drawn, not fixed";
}

// Level 3 uses the third entry, at index 2, which is 1.
TEST_F(LevelStart, ALevelTotalOfOneSpawnsASingleEnemy) {
    pref::write(pref::CurrentLevel, 3);
    startLevel();
    EXPECT_EQ(GameController::enemiesActive, 1);
    EXPECT_EQ(text("Total Enemy Text"), "/1");
    EXPECT_EQ(enemies().size(), 1u);
}

// The batches pile up in one running level, so each case counts only the enemies added since just
// before its call. The 0 and -3 cases pin the rule to exactly one: at or below zero a batch is
// still two.
TEST_F(LevelStart, ABatchIsOneEnemyOnlyWhenOneIsLeftToKill) {
    startLevel();
    struct Case {
        int active;
        std::size_t spawned;
    } cases[] = {{1, 1}, {2, 2}, {5, 2}, {0, 2}, {-3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.active);
        const std::size_t before = enemies().size();
        GameController::enemiesActive = c.active;
        level().InstantiateEnemy();
        EXPECT_EQ(enemies().size() - before, c.spawned);
    }
}

TEST_F(LevelStart, SurvivalModeLoadsNoEnvironmentAndSetsNoCounter) {
    // The mode has to be set before the level loads, and after the fixture's open(), which resets
    // the statics.
    MainMenuController::ModeNo = MainMenuController::kSurvivalMode;
    startLevel();
    // The extra frames leave time for an environment load that finishes late to show up.
    headless().step(3);
    EXPECT_FALSE(sceneLoaded("Env1"));
    EXPECT_FALSE(sceneLoaded("Env2"));
    EXPECT_FALSE(active("Env Root 1"));
    EXPECT_FALSE(active("Env Root 2"));
    EXPECT_TRUE(active("Survival"));
    EXPECT_TRUE(MyWaveManager::Instance.get());

    EXPECT_FALSE(active("Enemy Counter"));
    EXPECT_EQ(text("Total Enemy Text"), "");
    // The 7 is the value from the scene file, which story set-up would have reset to 0.
    EXPECT_EQ(level().EnemykillCount, 7) << "story bookkeeping is skipped";
    EXPECT_EQ(GameController::enemiesActive, 2);
    EXPECT_TRUE(enemies().empty());
    // The gun is still chosen in this mode, with the same default slot as in a story level.
    EXPECT_EQ(object("Weapons").getComponent<PlayerWeapons>()->currentWeapon, 3);
}

}  // namespace
}  // namespace level_test
