// The soldier's animation over the real template: the behaviour's "AnimState" values reach
// their states, the "Attack" trigger replays the fire clip's kick, and the hands stay on the
// rifle whatever the body does.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/animation/animator.h"
#include "tests/npc/soldier_fixture.h"

namespace npc_test {
namespace {

const engine::Name kAnimState("AnimState");
const engine::Name kAttack("Attack");

class SoldierAnimation : public SoldierFixture {
protected:
    SoldierAnimation() : soldier(spawnSoldier("Soldiers/SoldierDesert")) {
        // The behaviour would write the parameters itself; here the test does.
        ai(soldier).setEnabled(false);
        animator = soldier.getComponent<engine::Animator>();
    }

    // Where a palm sits in the rifle's own frame.
    engine::Vector3 palmOnRifle(const char* forearm) {
        const engine::Vector3 palm = part(soldier, forearm).transform().transformPoint({0, -0.33f, 0});
        return part(soldier, "Rifle").transform().inverseTransformPoint(palm);
    }
    float rifleKick() { return part(soldier, "Rifle").transform().localEulerAngles().x; }

    engine::Object& soldier;
    engine::Animator* animator = nullptr;
};

TEST_F(SoldierAnimation, EachAnimStateReachesItsStateAndMovesTheLegsItsOwnWay) {
    ASSERT_NE(animator, nullptr);
    struct Case {
        int animState;
        const char* state;
    };
    const Case cases[] = {{1, "Walk"}, {2, "Run"}, {3, "Attack"}, {0, "Idle"}, {2, "Run"}};
    for (const Case& c : cases) {
        animator->setInteger(kAnimState, c.animState);
        headless.advance(0.5);
        EXPECT_TRUE(animator->currentState().isName(engine::Name(c.state)))
            << "AnimState " << c.animState << " shows " << animator->currentState().name.str();
    }

    // Over one pass of each clip, the thigh's swing: a stride in the walk, a longer one running.
    const auto thighSwing = [&](int animState) {
        animator->setInteger(kAnimState, animState);
        headless.advance(0.6);
        float low = 1e9f, high = -1e9f;
        for (int frame = 0; frame < 90; ++frame) {
            headless.step();
            const float x = part(soldier, "ThighR").transform().localRotation().x;
            low = std::min(low, x);
            high = std::max(high, x);
        }
        return high - low;
    };
    const float idle = thighSwing(0), walk = thighSwing(1), run = thighSwing(2);
    EXPECT_LT(idle, 0.02f);
    EXPECT_GT(walk, 0.2f);
    EXPECT_GT(run, 1.5f * walk);
}

TEST_F(SoldierAnimation, TheAttackTriggerReplaysTheRecoilKick) {
    animator->setInteger(kAnimState, 3);
    animator->setTrigger(kAttack);
    headless.advance(1.5);
    ASSERT_TRUE(animator->currentState().isName(kAttack));
    ASSERT_GE(animator->currentState().normalizedTime, 1.0f) << "the fire clip has finished";
    const float settled = rifleKick();

    animator->setTrigger(kAttack);
    headless.step();
    ASSERT_TRUE(animator->isInTransition());
    EXPECT_TRUE(animator->nextState().isName(kAttack));
    EXPECT_LT(animator->nextState().normalizedTime, 0.1f) << "the trigger starts the clip again";
    float kick = 0;
    for (int frame = 0; frame < 40; ++frame) {
        headless.step();
        kick = std::max(kick, std::fabs(std::remainder(rifleKick() - settled, 360.0f)));
    }
    EXPECT_GT(kick, 2.0f) << "the muzzle rises with the shot";
    EXPECT_FALSE(animator->getBool(kAttack)) << "the transition used the trigger up";
}

TEST_F(SoldierAnimation, TheHandsStayOnTheRifleInEveryState) {
    headless.advance(0.5);
    const engine::Vector3 restR = palmOnRifle("ForearmR"), restL = palmOnRifle("ForearmL");
    for (int animState : {0, 1, 2, 3}) {
        animator->setInteger(kAnimState, animState);
        if (animState == 3) animator->setTrigger(kAttack);
        headless.advance(0.4);  // past the cross-fade
        for (int frame = 0; frame < 60; ++frame) {
            headless.step();
            const engine::Vector3 r = palmOnRifle("ForearmR"), l = palmOnRifle("ForearmL");
            ASSERT_LT((r - restR).magnitude(), 0.02f) << "AnimState " << animState << " frame " << frame;
            // The left hand may slide along the handguard, not off it.
            ASSERT_LT(std::hypot(l.x - restL.x, l.y - restL.y), 0.02f) << "AnimState " << animState;
            ASSERT_LT(std::fabs(l.z - restL.z), 0.08f) << "AnimState " << animState;
        }
    }
}

}  // namespace
}  // namespace npc_test
