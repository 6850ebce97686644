// How a level ends: the completion sequence with its bookkeeping and reward,
// the failure sequence, and the way on to the next level.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "ads/ads_controller.h"
#include "engine/audio/audio_listener.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/main_menu_controller.h"
#include "state/pref_store.h"
#include "tests/game/level_fixture.h"

namespace level_test {
namespace {

class LevelEnd : public LevelFixture {
protected:
    // startRoutine runs a sequence up to its first wait before it returns, so checks straight
    // after complete() or fail() already see the opening effects; everything later needs the world
    // to be stepped.
    void complete() { level().startRoutine(level().CompleteLevel()); }
    void fail() { level().startRoutine(level().FailedLevel()); }
    bool reported(std::string_view event) const {
        return std::find(analytics.events.begin(), analytics.events.end(), event) != analytics.events.end();
    }
};

// The expected timeline, counted from complete(): the banner shows from 0.5 to 2.5 in game time,
// then time stops under the loading cover, the sound goes off at 3.0 and the panel arrives at 5.5.
// The last two waits have to be in real time, since a game-time wait would not end at time scale
// 0.
TEST_F(LevelEnd, CompletionRunsBannerCoverAndPanelInGameThenRealTime) {
    world().createObject("Ads").addComponent<AdsController>();
    pref::write(pref::CurrentLevel, 2);
    pref::write(pref::UnlockedLevels, 2);
    // The reward goes by this stored map level, not by CurrentLevel: 3 picks the third Reward
    // entry, 300, so 40 coins become 340, where CurrentLevel 2 would have paid 200.
    pref::write(*pref::levelNoKey(0), 3);
    pref::write(pref::TotalCoins, 40);
    startLevel();
    mark();
    complete();
    EXPECT_TRUE(reported("CompleteLevel2")) << "bookkeeping comes first";
    EXPECT_EQ(pref::read(pref::UnlockedLevels), 3);

    at(0.5 - kMargin);
    EXPECT_FALSE(active("Mission Complete"));
    at(0.5 + kMargin);
    EXPECT_TRUE(active("Mission Complete"));

    at(2.5 - kMargin);
    EXPECT_TRUE(active("Mission Complete"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    at(2.5 + kMargin);
    EXPECT_FALSE(active("Mission Complete"));
    EXPECT_TRUE(active("Loading Screen"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    const float frozen = engine::Time::time();

    at(3.0 - kMargin);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1);
    at(3.0 + kMargin);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0) << "real-time waits run at time scale 0";

    at(5.5 - kMargin);
    EXPECT_FALSE(active("Complete Panel"));
    EXPECT_EQ(pref::read(pref::TotalCoins), 40);
    at(5.5 + kMargin);
    EXPECT_TRUE(active("Complete Panel"));
    EXPECT_FALSE(active("Loading Screen"));
    EXPECT_EQ(text("Reward Text"), "300");
    EXPECT_EQ(pref::read(pref::TotalCoins), 340);

    at(8);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0) << "the panel waits for a button";
    EXPECT_FLOAT_EQ(engine::Time::time(), frozen);
}

// A stored level number n pays Reward entry n - 1, so 2 gives 200, and an absent one counts as
// level 1 and gives 100. Number 7 lies past the six entries and pays nothing.
TEST_F(LevelEnd, TheRewardFollowsTheMapOfTheMode) {
    struct Case {
        int mode;
        int levelNo;  // stored for that map; 0: absent (level 1)
        int paid;     // 0: nothing shown or paid
    } cases[] = {
        {0, 2, 200}, {1, 0, 100}, {2, 4, 400}, {4, 6, 600},
        {5, 2, 0},   {6, 2, 0},   {-1, 2, 0},  {3, 7, 0},  // past the reward table: the panel still comes up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        open();
        startLevel();
        // Set after startLevel(), so the mode affects the completion and not how the level was set
        // up.
        MainMenuController::ModeNo = c.mode;
        if (std::optional<pref::IntKey> key = pref::levelNoKey(c.mode); key && c.levelNo > 0)
            pref::write(*key, c.levelNo);
        complete();
        headless().advance(6);
        EXPECT_TRUE(active("Complete Panel"));
        EXPECT_EQ(pref::read(pref::TotalCoins), c.paid);
        // "-" is the text the scene gives this label, so finding it shows that the label was left
        // alone.
        EXPECT_EQ(text("Reward Text"), c.paid ? std::to_string(c.paid) : "-");
    }
}

// A second run would pay 200 coins in all or report the event twice. The expected values come from
// an empty store: level number 0, the first reward entry, and an unlock count going from 0 to 1.
TEST_F(LevelEnd, TheCompletionRunsOncePerLevel) {
    startLevel();
    complete();
    headless().step(10);
    complete();  // the last two enemies died within the bookkeeping delay
    headless().advance(6);
    EXPECT_EQ(pref::read(pref::TotalCoins), 100);
    EXPECT_EQ(pref::read(pref::UnlockedLevels), 1);
    EXPECT_EQ(std::count(analytics.events.begin(), analytics.events.end(), "CompleteLevel0"), 1);
}

TEST_F(LevelEnd, TheProgressOfACompletedLevelSurvivesARestartOfTheGame) {
    pref::write(pref::CurrentLevel, 5);
    pref::write(pref::UnlockedLevels, 5);
    pref::write(pref::TotalCoins, 40);
    startLevel();
    complete();
    headless().advance(6);
    const int coins = pref::read(pref::TotalCoins);
    ASSERT_GT(coins, 40);
    ASSERT_EQ(pref::read(pref::UnlockedLevels), 6);

    // Rebuilds the world on the same preference file, so the values below come back only if they
    // reached that file and not just memory.
    restartGame();
    EXPECT_EQ(pref::read(pref::TotalCoins), coins);
    EXPECT_EQ(pref::read(pref::UnlockedLevels), 6);
    EXPECT_EQ(pref::read(pref::CurrentLevel), 6);
    startLevel();
    headless().step(2);
    EXPECT_TRUE(sceneLoaded("Env2")) << "the saved sixth level plays in the second environment";
}

// Replaying 3 with 5 unlocked changes neither number, and OnNext() then steps to 4, whose table
// total is 8. Completing 5 of 5 has already moved both numbers to 6, so OnNext() must stay there
// or level 6 would be skipped; its total is 5.
TEST_F(LevelEnd, ReplaysUnlockNothingAndNextMovesOnOnlyBelowTheNewestLevel) {
    struct Case {
        int current, unlocked;
        int currentAfter, unlockedAfter;
        bool unlockLine;
        int nextLevel;
        bool nextLine;
        const char* nextEnv;
        int nextTotal;
    } cases[] = {
        {3, 5, 3, 5, false, 4, true, "Env2", 8},  // an older level replayed
        {5, 5, 6, 6, true, 6, false, "Env2", 5},  // the newest level completed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        open();
        pref::write(pref::CurrentLevel, c.current);
        pref::write(pref::UnlockedLevels, c.unlocked);
        startLevel();
        level().LevelCompleteSummer();
        EXPECT_TRUE(reported("CompleteLevel" + std::to_string(c.current)));
        EXPECT_EQ(pref::read(pref::CurrentLevel), c.currentAfter);
        EXPECT_EQ(pref::read(pref::UnlockedLevels), c.unlockedAfter);
        EXPECT_EQ(log.contains("Completed Level If new level Unlockingg   " + std::to_string(c.currentAfter)),
                  c.unlockLine);

        // Reproduces the stopped time in which the complete panel waits; OnNext() must set time
        // going again, or the game-time wait of the scene change would not end.
        engine::Time::setTimeScale(0);
        // Turns false when this controller is destroyed, which tells a reloaded GamePlay from the
        // old one still standing.
        engine::Ref<GameController> finished = &level();
        level().OnNext();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
        EXPECT_TRUE(active("Loading Screen"));
        EXPECT_EQ(pref::read(pref::Action), "Next");
        EXPECT_EQ(pref::read(pref::CurrentLevel), c.nextLevel);
        EXPECT_EQ(log.contains("Completed Level Next    " + std::to_string(c.nextLevel)), c.nextLine);

        headless().advance(3);
        ASSERT_FALSE(finished) << "GamePlay loaded again";
        ASSERT_TRUE(GameController::Instance_.get());
        headless().step(2);
        EXPECT_TRUE(sceneLoaded(c.nextEnv));
        EXPECT_EQ(GameController::enemiesActive, c.nextTotal);
    }
}

// Failure stops time at once, so its waits run in real time: the sound goes off at 0.5 and the
// panel replaces the cover and the player at 3.0.
TEST_F(LevelEnd, FailureCoversTheScreenThenShowsItsPanelWithoutPaying) {
    pref::write(pref::TotalCoins, 40);
    startLevel();
    mark();
    fail();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(active("Loading Screen"));

    at(0.5 - kMargin);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1);
    at(0.5 + kMargin);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0);

    at(3.0 - kMargin);
    EXPECT_TRUE(active("Player"));
    EXPECT_FALSE(active("Failed Panel"));
    at(3.0 + kMargin);
    EXPECT_FALSE(active("Loading Screen"));
    EXPECT_FALSE(active("Player"));
    EXPECT_TRUE(active("Failed Panel"));
    EXPECT_EQ(pref::read(pref::TotalCoins), 40);
    EXPECT_EQ(pref::read(pref::UnlockedLevels), 0);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0);
}

// The completion stops time at 2.5, so a failure at 3 comes after it and neither sequence cancels
// the other: the complete panel is due at 5.5, the failure panel at 6, and the reward of 100 is
// still paid once.
TEST_F(LevelEnd, DyingOnceTheCompletionHasStoppedTheGameEndsWithBothPanels) {
    startLevel();
    complete();
    headless().advance(3);
    fail();
    headless().advance(6);
    EXPECT_TRUE(active("Complete Panel"));
    EXPECT_TRUE(active("Failed Panel"));
    EXPECT_EQ(pref::read(pref::TotalCoins), 100);
}

// The end sequences stop the game; once a way out has been taken they must not
// freeze the game-time waits of the scene change.
TEST_F(LevelEnd, AnEndSequenceNeverHoldsUpLeavingTheLevel) {
    // In the first case the failure at 1 stops time with 1.5 seconds of the banner left.
    // OnRestart() sets time going again, so that wait could run out during the scene change and
    // stop time once more. In the second, the failure starts one second after OnNext(), while the
    // change is still waiting.
    struct Case {
        const char* name;
        double completeAt;  // < 0: no completion
        double failAt;
        double leaveAt;
        bool failAfterLeaving;
    } cases[] = {
        {"dying during the banner, then restarting", 0, 1, 5, false},
        {"dying under the loading cover of the next level", 0, -1, 6, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        startLevel();
        engine::Ref<GameController> finished = &level();
        mark();
        if (c.completeAt >= 0) complete();
        if (c.failAt >= 0) {
            at(c.failAt);
            fail();
        }
        at(c.leaveAt);
        if (c.failAfterLeaving) {
            level().OnNext();
            headless().advance(1);
            fail();
        } else {
            level().OnRestart();
        }
        headless().advance(4);
        EXPECT_FALSE(finished) << "the next scene loaded";
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    }
}

TEST_F(LevelEnd, TheMainMenuButtonLeavesForTheMenuAndResetsTheMode) {
    startLevel();
    // Neither this mode nor the stopped time below is what the checks expect, so they prove that
    // OnMainMenu() sets both.
    MainMenuController::ModeNo = 3;
    engine::Time::setTimeScale(0);
    level().OnMainMenu();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(MainMenuController::ModeNo, 0);
    EXPECT_TRUE(active("Loading Screen"));
    // The menu must not take over before 2.5 seconds under the cover; the half second after that
    // leaves room for the load.
    headless().advance(2.5 - kMargin);
    EXPECT_EQ(world().activeScene()->name(), "GamePlay");
    headless().advance(0.5);
    EXPECT_EQ(world().activeScene()->name(), "MainMenu");
    EXPECT_FALSE(sceneLoaded("GamePlay"));
}

}  // namespace
}  // namespace level_test
