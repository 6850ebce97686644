// The roads of the game with soldiers that fight: a seeded minute of story levels 1 and 2 and of
// survival waves in which no soldier that has somewhere to go stands stuck and no position turns
// to NaN; the player falling to their fire; the friendly soldier of the first environment.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/game_controller.h"
#include "game/main_menu_controller.h"
#include "npc/ai.h"
#include "npc/character_damage.h"
#include "player/fps_player.h"
#include "state/pref_store.h"
#include "tests/support/game_world.h"
#include "tests/support/stuck_soldiers.h"

namespace {

using engine::Vector3;

struct Road {
    const char* name;
    int level;
    bool survival;
};

constexpr double kMinute = 60;
constexpr double kStuckSeconds = 5;

class SoldierMinute : public ::testing::TestWithParam<Road> {
protected:
    testing_support::GameWorld w{7};
};

TEST_P(SoldierMinute, NoSoldierWithAPathStandsStuckAndNoPositionIsNaN) {
    const Road& road = GetParam();
    pref::write(pref::CurrentLevel, road.level);
    MainMenuController::ModeNo = road.survival ? MainMenuController::kSurvivalMode : 0;
    ASSERT_TRUE(w.loadScene("GamePlay"));
    FPSPlayer& player = *FPSPlayer::Instance_.get();
    // The player only stands and takes the fire: the minute must not end in a failed level.
    player.invulnerable = true;

    testing_support::StuckSoldiers soldiers;
    const double end = w.world().clock().time + kMinute;
    while (w.world().clock().time < end) {
        w.step();
        soldiers.watch(w.world());
        ASSERT_FALSE(soldiers.sawNaN()) << soldiers.firstNaN();
    }
    EXPECT_GT(soldiers.soldiersSeen(), 0);
    EXPECT_LT(soldiers.worstStandSeconds(), kStuckSeconds) << soldiers.worstSoldier();
}

class StoryLevelOne : public ::testing::Test {
protected:
    void SetUp() override {
        pref::write(pref::CurrentLevel, 1);
        MainMenuController::ModeNo = 0;
        ASSERT_TRUE(w.loadScene("GamePlay"));
        w.step(3);
    }
    bool active(const char* name) {
        const engine::Object* o = w.world().find(name);
        return o && o->activeInHierarchy();
    }
    AI* soldier(bool friendly) {
        for (AI* ai : w.world().findAll<AI>())
            if ((ai->factionNum == 1) == friendly) return ai;
        return nullptr;
    }
    testing_support::GameWorld w{3};
};

TEST_F(StoryLevelOne, APlayerStandingInTheOpenFallsToEnemyFireAndTheLevelFails) {
    FPSPlayer& player = *FPSPlayer::Instance_.get();
    // Out in the middle of the camp, in sight of a patrol.
    player.transform().setPosition({8, 1.0f, 10});
    for (int second = 0; second < 90 && !player.dead(); ++second) w.advance(1);
    ASSERT_TRUE(player.dead()) << "the soldiers came and shot";
    w.advance(3.5);
    EXPECT_TRUE(active("Failed Panel"));
}

TEST_F(StoryLevelOne, TheFriendlySoldierFollowsWhenUsedAndItsDeathEndsNothing) {
    AI* friendly = soldier(true);
    ASSERT_NE(friendly, nullptr) << "a friendly soldier stands by in the first environment";
    EXPECT_TRUE(friendly->followOnUse);
    const int toKill = GameController::enemiesActive;
    w.advance(1.5);
    friendly->CommandNPC();
    EXPECT_TRUE(friendly->followPlayer);

    AI* enemy = soldier(false);
    ASSERT_NE(enemy, nullptr);
    CharacterDamage& body = *friendly->CharacterDamageComponent;
    body.ApplyDamage(1000, Vector3::forward(), enemy->transform().position(), &enemy->transform(), false, false,
                     nullptr, 0);
    w.advance(2);
    EXPECT_EQ(GameController::enemiesActive, toKill) << "a fallen friend is not a kill toward the level";
    EXPECT_FALSE(active("Complete Panel"));
    EXPECT_FALSE(active("Failed Panel"));
}

INSTANTIATE_TEST_SUITE_P(Roads, SoldierMinute,
                         ::testing::Values(Road{"StoryLevel1", 1, false}, Road{"StoryLevel2", 2, false},
                                           Road{"Survival", 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
