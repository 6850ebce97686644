// Ledges and slopes under the player's feet.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/transform.h"
#include "engine/physics/physics.h"
#include "tests/player/movement_fixture.h"

namespace movement_test {
namespace {

struct LedgeCase {
    float height;
    bool stepsUp;
};

// The ledge sits on flat ground straight ahead of a player who starts at the origin, so the only
// thing that changes between cases is its height.
class StepUp : public MovementFixture, public ::testing::WithParamInterface<LedgeCase> {};

// A block whose near face stands 1.2 m ahead of the player.
std::string ledge(float height) {
    // The box is centred on its position, so placing it at half its height puts the underside at 0
    // and the top at the height asked for: 0.6 gives a centre at 0.3.
    return R"({"name": "Ledge", "position": [0, )" + std::to_string(height / 2) +
           R"(, 3.2], "components": [{"type": "BoxCollider", "size": [4, )" + std::to_string(height) + R"(, 4]}]})";
}

TEST_P(StepUp, LiftsOnlyLedgesBetweenTheCapsuleCurveAndTheProbe) {
    const LedgeCase& c = GetParam();
    load({0, 0, 0}, "", ledge(c.height));
    // Steps are detected by lastStepTime changing from this value, so the test need not know what
    // it holds before the first step.
    const float before = walker->lastStepTime;
    float firstLift = 0;
    stick(0, 0.35f);
    for (int i = 0; i < 180; ++i) {
        // Height is taken on both sides of a single frame, so firstLift holds what one step-up
        // adds. The zero check keeps later frames from replacing it, as lastStepTime stays changed
        // from then on.
        const float y = feetHeight();
        frames(1);
        if (walker->lastStepTime != before && firstLift == 0) firstLift = feetHeight() - y;
    }
    if (c.stepsUp) {
        EXPECT_NE(walker->lastStepTime, before);
        // For the 0.6 ledge the first lift must be about 0.3, while the next check wants the full
        // 0.6, so one step-up alone does not finish the climb.
        EXPECT_NEAR(firstLift, c.height / 2, 0.06f) << "half the ledge per step-up";
        EXPECT_NEAR(feetHeight(), c.height, 0.06f);
        EXPECT_GT(position().z, 1.5f);
    } else {
        EXPECT_EQ(walker->lastStepTime, before) << "a " << c.height << " m ledge is no step";
    }
    // The 0.4 ledge gets no height check: it is below maxStepHeight, and the capsule's round
    // bottom may ride over it without a step. Only a ledge above the limit has to hold the player
    // on the ground, short of its face.
    if (c.height > walker->maxStepHeight) {
        EXPECT_NEAR(feetHeight(), 0, 0.05f);
        EXPECT_LT(position().z, 1.2f);
    }
}

INSTANTIATE_TEST_SUITE_P(Movement, StepUp,
                         ::testing::Values(LedgeCase{0.4f, false}, LedgeCase{0.6f, true}, LedgeCase{1.0f, false}));

struct SlopeCase {
    float degrees;
    bool walkable;
};

class Slope : public MovementFixture, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(Slope, TooSteepGroundCannotBeClimbed) {
    const SlopeCase& c = GetParam();
    const std::string ramp = R"({"name": "Ramp", "position": [0, 0, 6], "rotation": [)" + std::to_string(-c.degrees) +
                             R"(, 0, 0], "components": [{"type": "BoxCollider", "size": [6, 0.2, 16]}]})";
    // The player is dropped from 6 m above the middle of the ramp, so fall damage is switched off.
    load({0, 6, 6}, R"(, "fallDamageMultiplier": 0)", ramp);
    ASSERT_TRUE(until([&] { return walker->grounded && !walker->falling; }, 3));
    seconds(0.5);
    // Walk toward whichever end of the ramp is higher.
    engine::RaycastHit ahead, behind;
    // The two rays hit the ramp 2 m either side of its centre, so the uphill direction is measured
    // and does not depend on the sign convention of the rotation.
    ASSERT_TRUE(engine::Physics::raycast({0, 20, 8}, {0, -1, 0}, ahead, 40, 1));
    ASSERT_TRUE(engine::Physics::raycast({0, 20, 4}, {0, -1, 0}, behind, 40, 1));
    const float uphill = ahead.point.y > behind.point.y ? 1.0f : -1.0f;
    const float start = feetHeight();
    stick(0, 0.35f * uphill);
    seconds(2);
    const float gained = feetHeight() - start;
    if (c.walkable) {
        // At 0.35 of the 4 m/s walk, two seconds cover 2.8 m. Along a 25 degree slope that rises
        // about 1.2 m, which leaves 0.8 some room for getting up to speed.
        EXPECT_GT(gained, 0.8f);
        EXPECT_FALSE(walker->rayTooSteep);
    } else {
        EXPECT_TRUE(walker->rayTooSteep);
        EXPECT_LT(gained, 0.35f) << "no more than the first push before the slope is measured";
    }
}

INSTANTIATE_TEST_SUITE_P(Movement, Slope, ::testing::Values(SlopeCase{25, true}, SlopeCase{55, false}));

}  // namespace
}  // namespace movement_test
