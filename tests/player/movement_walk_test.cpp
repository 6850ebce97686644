// Ground speeds by stick and stance, and the sprint with its stamina.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "tests/player/movement_fixture.h"

namespace movement_test {
namespace {

struct SpeedCase {
    const char* name;
    float x, y;
    bool crouch;
    float expected;  // m/s with the default settings
};

class WalkSpeed : public MovementFixture, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(WalkSpeed, SettlesAtTheSpeedOfStickAndStance) {
    const SpeedCase& c = GetParam();
    load();
    if (c.crouch) {
        // The button is released before the stance is checked, so crouching has to outlast the
        // press and still hold during the walk that follows.
        hold("Crouch", true);
        frames(2);
        hold("Crouch", false);
        ASSERT_TRUE(until([&] { return walker->crouched; }, 0.5));
    }
    stick(c.x, c.y);
    // Three seconds let the speed level out, so the result does not depend on how the player
    // accelerates.
    seconds(3);
    EXPECT_NEAR(horizontalSpeed(), c.expected, 0.15f) << c.name;
    EXPECT_TRUE(walker->grounded);
}

// Expected speeds come from a 4 m/s walk scaled by the push and a factor: backward 4 * 0.6 = 2.4,
// sideways 4 * 0.8 = 3.2, crouched 4 * 0.35 * 0.55 = 0.77. The sprint is a flat 9.
INSTANTIATE_TEST_SUITE_P(Movement, WalkSpeed,
                         ::testing::Values(SpeedCase{"gentle push walks", 0, 0.35f, false, 4 * 0.35f},
                                           SpeedCase{"full push sprints", 0, 1, false, 9},
                                           SpeedCase{"backward never sprints", 0, -1, false, 4 * 0.6f},
                                           SpeedCase{"strafing never sprints", 1, 0, false, 4 * 0.8f},
                                           SpeedCase{"crouched gentle push crawls", 0, 0.35f, true, 4 * 0.35f * 0.55f}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // spaces of the readable name are replaced: "gentle push walks"
                             // becomes "gentle_push_walks".
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (ch == ' ') ch = '_';
                             return n;
                         });

class Sprint : public MovementFixture {};

TEST_F(Sprint, StaminaRunsOutThenRefillsAfterTheWait) {
    load();
    stick(0, 1);
    ASSERT_TRUE(until([&] { return walker->canRun; }, 0.5));
    // The clock starts once canRun is true, so the delay before the sprint begins is not counted
    // against the 5 seconds of stamina.
    const float started = engine::Time::time();
    ASSERT_TRUE(until([&] { return !walker->canRun; }, 6));
    EXPECT_NEAR(engine::Time::time() - started, 5, 0.2);
    EXPECT_LE(walker->staminaForSprintAmt, 0);
    EXPECT_TRUE(walker->staminaDepleted);
    // The stick is still fully forward here. The pause is long enough to slow from 9 to 4 m/s, yet
    // shorter than the 3 second wait, so no stamina has come back.
    seconds(1.5);
    EXPECT_NEAR(horizontalSpeed(), 4, 0.2f) << "out of breath the player walks";

    stick(0, 0);
    // This time was recorded when the stamina ran out, not when the stick was let go, so about
    // half of the 3 second wait has already passed in the walk above.
    const float stopped = walker->sprintStopTime;
    ASSERT_TRUE(until([&] { return walker->staminaForSprintAmt > 0; }, 4));
    EXPECT_NEAR(engine::Time::time() - stopped, 3, 0.1) << "measured from when running stopped";
    // After a full drain the stamina returns in one go: the first frame that finds it above zero
    // already finds all 5.
    EXPECT_FLOAT_EQ(walker->staminaForSprintAmt, 5);
    EXPECT_FALSE(walker->staminaDepleted);
}

TEST_F(Sprint, ARunStoppedEarlyRefillsOneSecondPerSecond) {
    load();
    stick(0, 1);
    seconds(2);
    stick(0, 0);
    // Waiting for canRun to drop makes sure the drain has ended before the remainder is read.
    ASSERT_TRUE(until([&] { return !walker->canRun; }, 0.2));
    const float left = walker->staminaForSprintAmt;
    EXPECT_NEAR(left, 3, 0.2);
    seconds(1);
    EXPECT_NEAR(walker->staminaForSprintAmt, left + 1, 0.1);
    // From about 4, three more seconds at one per second would reach 7, so this also proves the
    // cap at 5.
    seconds(3);
    EXPECT_FLOAT_EQ(walker->staminaForSprintAmt, 5);
}

TEST_F(Sprint, ReleasingTheStickEndsTheSprintAndShrinksTheCrosshair) {
    load();
    // Half a push is enough to sprint, whereas the 0.35 used for walking is not.
    stick(0, 0.5f);
    ASSERT_TRUE(until([&] { return walker->sprintActive && walker->canRun; }, 0.5));
    seconds(0.5);
    EXPECT_GT(walker->CrossScale_, 0.6f);
    EXPECT_TRUE(walker->sprintActive);
    stick(0, 0);
    frames(3);
    EXPECT_FALSE(walker->sprintActive);
    // The scale is back at exactly 0.6 three frames after release, so it does not ease down
    // slowly.
    EXPECT_FLOAT_EQ(walker->CrossScale_, 0.6f);
}

TEST_F(Sprint, UnlimitedSprintKeepsRunning) {
    load({0, 0, 0}, R"(, "limitedSprint": false)");
    stick(0, 1);
    // Seven seconds outlast the 5 seconds of stamina, so a limited sprint would have fallen back
    // to 4 m/s by now.
    seconds(7);
    EXPECT_TRUE(walker->canRun);
    EXPECT_NEAR(horizontalSpeed(), 9, 0.15f);
}

}  // namespace
}  // namespace movement_test
