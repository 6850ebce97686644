// Ladders, wading, swimming and diving, with the flags the world's volumes would set.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "tests/player/movement_fixture.h"

namespace movement_test {
namespace {

// direction is the sign of the expected movement, 1 for up and -1 for down. The descent starts
// with the feet at 5 m so that the ground does not cut it short.
struct LadderCase {
    const char* button;
    float startFeet;
    float direction;
};

class Ladder : public MovementFixture, public ::testing::WithParamInterface<LadderCase> {};

TEST_P(Ladder, JumpClimbsAndCrouchDescends) {
    const LadderCase& c = GetParam();
    build({0, c.startFeet, 0}, R"(, "fallDamageMultiplier": 0)");
    walker->climbing = true;
    const float start = feetHeight();
    hold(c.button, true);
    seconds(1);
    const float moved = feetHeight() - start;
    // The expected distance is one second at three quarters of climbSpeed, signed by direction.
    // The wide tolerance leaves room for getting up to speed.
    EXPECT_NEAR(moved, c.direction * 0.75f * walker->climbSpeed, 0.4f) << c.button;
    EXPECT_FALSE(body->useGravity());
    EXPECT_FALSE(walker->crouched) << "the crouch input climbs down instead";
    EXPECT_TRUE(walker->hideWeapon);
}

INSTANTIATE_TEST_SUITE_P(Movement, Ladder, ::testing::Values(LadderCase{"Jump", 0, 1}, LadderCase{"Crouch", 5, -1}));

TEST_F(Ladder, WithoutInputThePlayerHangsStill) {
    build({0, 3, 0}, R"(, "fallDamageMultiplier": 0)");
    walker->climbing = true;
    // The first moments are left out so that any settling after the spawn is over before the
    // height is recorded. From then on even a slight slide would exceed the 2 cm allowed within a
    // second.
    seconds(0.3);
    const float start = feetHeight();
    seconds(1);
    EXPECT_NEAR(feetHeight(), start, 0.02f);
}

struct WaterCase {
    const char* name;
    bool swimming, belowWater, jump;
    float verticalSpeed;  // what the body settles at, m/s; NaN: falls to the ground under gravity
};

class Water : public MovementFixture, public ::testing::WithParamInterface<WaterCase> {};

TEST_P(Water, VerticalSpeedByDepthAndInput) {
    const WaterCase& c = GetParam();
    build({0, 8, 0}, R"(, "fallDamageMultiplier": 0)");
    // Every case is in the water. The swimming flag separates wading, where gravity stays on, from
    // swimming, and belowWater together with Jump then picks the vertical speed.
    walker->inWater = true;
    walker->swimming = c.swimming;
    walker->belowWater = c.belowWater;
    hold("Jump", c.jump);
    seconds(1.2);
    // NaN equals nothing, not even itself, so the wading case has to be recognised with isnan.
    if (std::isnan(c.verticalSpeed)) {
        EXPECT_TRUE(body->useGravity());
        EXPECT_LT(feetHeight(), 0.1f) << c.name;
    } else {
        EXPECT_FALSE(body->useGravity());
        EXPECT_NEAR(body->velocity().y, c.verticalSpeed, 0.05f) << c.name;
        // Sinking at 0.2 m/s for 1.2 seconds loses only about a quarter of a metre of the 8, so
        // feet below 4 m would mean the body had been falling.
        EXPECT_GT(feetHeight(), 4) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Movement, Water,
                         ::testing::Values(WaterCase{"wading falls", false, false, false, NAN},
                                           WaterCase{"floating at the surface", true, false, false, 0},
                                           WaterCase{"sinking below", true, true, false, -0.2f},
                                           WaterCase{"rising below", true, true, true, 3}));

TEST_F(Water, SwimmingMovesAtSwimSpeed) {
    load({0, 0, 0}, R"(, "swimSpeed": 2.5)");
    walker->inWater = walker->swimming = true;
    // On land a full push would sprint at 9 m/s, so this shows that swimming both replaces that
    // speed and rules out running.
    stick(0, 1);
    seconds(3);
    EXPECT_NEAR(horizontalSpeed(), 2.5f, 0.15f);
    EXPECT_FALSE(walker->canRun);
}

TEST_F(Water, HoldingBreathTooLongDrowns) {
    load();
    walker->inWater = walker->swimming = walker->belowWater = walker->holdingBreath = true;
    // The flags are set by hand, so the start of the dive has to be set with them. The 10 and 15
    // second marks below are counted from it.
    walker->diveStartTime = engine::Time::time();
    const float dive = walker->diveStartTime;
    const float full = player->hitPoints;
    ASSERT_TRUE(until([&] { return walker->drowning; }, 11));
    EXPECT_NEAR(engine::Time::time() - dive, 10, 0.05f);
    EXPECT_EQ(player->hitPoints, full) << "drowning starts before it hurts";
    // The first hurt comes 5 seconds after drowning starts and takes 7 points, the second 1.75
    // seconds later at 16.75.
    ASSERT_TRUE(until([&] { return player->hitPoints < full; }, 6));
    EXPECT_NEAR(engine::Time::time() - dive, 15, 0.05f);
    EXPECT_FLOAT_EQ(player->hitPoints, full - 7);
    ASSERT_TRUE(until([&] { return player->hitPoints < full - 7; }, 2));
    EXPECT_NEAR(engine::Time::time() - dive, 16.75f, 0.05f);

    // The player is still marked as below water. Ending the held breath is enough to stop the
    // drowning.
    walker->holdingBreath = false;
    frames(2);
    EXPECT_FALSE(walker->drowning) << "the player gasps for air";
    const float after = player->hitPoints;
    // Three seconds is longer than the 1.75 between hurts, so a drowning that went on would show
    // up.
    seconds(3);
    EXPECT_EQ(player->hitPoints, after);
}

TEST_F(Water, AnInvulnerablePlayerDoesNotDrown) {
    load();
    player->invulnerable = true;
    walker->inWater = walker->swimming = walker->belowWater = walker->holdingBreath = true;
    walker->diveStartTime = engine::Time::time();
    // Sixteen seconds pass both the 10 second mark where drowning would start and the 15 second
    // mark of the first hurt.
    seconds(16);
    EXPECT_FALSE(walker->drowning);
    EXPECT_EQ(player->hitPoints, 100);
}

}  // namespace
}  // namespace movement_test
