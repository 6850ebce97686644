// A seeded minute of each road of the game with soldiers that hunt and fight the player: story
// levels 1 and 2 and survival waves. No soldier that has somewhere to go stands stuck, and no
// position ever turns to NaN.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>

#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/navigation/navmesh_agent.h"
#include "game/game_controller.h"
#include "game/main_menu_controller.h"
#include "npc/ai.h"
#include "player/fps_player.h"
#include "state/pref_store.h"
#include "tests/support/game_world.h"

namespace {

using engine::Vector3;

struct Road {
    const char* name;
    int level;
    bool survival;
};

constexpr double kMinute = 60;
constexpr double kStuckSeconds = 5;
// Closer than this to where it is going a soldier may stand: it has arrived.
constexpr float kArrived = 1.5f;
// Moving less than this in the stuck time is standing still.
constexpr float kBudged = 0.3f;

bool finite(const Vector3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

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

    struct Watch {
        Vector3 anchor;
        double since = 0;
    };
    std::map<const AI*, Watch> watched;
    int soldiersSeen = 0;
    double worstStand = 0;
    std::string worst;
    const double end = w.world().clock().time + kMinute;
    while (w.world().clock().time < end) {
        w.step();
        const double now = w.world().clock().time;
        ASSERT_TRUE(finite(player.transform().position()));
        for (AI* ai : w.world().findAll<AI>()) {
            const Vector3 p = ai->transform().position();
            ASSERT_TRUE(finite(p)) << ai->object().name() << " at " << now;
            const engine::NavMeshAgent* agent = ai->agent.get();
            auto [entry, added] = watched.try_emplace(ai, Watch{p, now});
            if (added) ++soldiersSeen;
            Watch& watch = entry->second;
            const bool going = agent && agent->hasPath() && !agent->isStopped() && agent->speed() > 0 &&
                               agent->remainingDistance() > kArrived;
            if (!going || (p - watch.anchor).magnitude() > kBudged) {
                watch = {p, now};
                continue;
            }
            if (now - watch.since > worstStand) {
                worstStand = now - watch.since;
                worst = ai->object().name() + " near (" + std::to_string(p.x) + ", " + std::to_string(p.z) + ")";
            }
        }
    }
    EXPECT_GT(soldiersSeen, 0);
    EXPECT_LT(worstStand, kStuckSeconds) << worst;
}

INSTANTIATE_TEST_SUITE_P(Roads, SoldierMinute,
                         ::testing::Values(Road{"StoryLevel1", 1, false}, Road{"StoryLevel2", 2, false},
                                           Road{"Survival", 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
