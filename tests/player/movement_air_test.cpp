// Jumping with the anti-bunny-hop delay, and falls with their damage.
#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "tests/player/movement_fixture.h"

namespace movement_test {
namespace {

class Jump : public MovementFixture {
protected:
    bool rising() const { return body->velocity().y > 1; }
    // From take-off until the landing has been handled.
    bool landAfterJump() {
        // The first wait is needed because jumping is still false right after the press, so the
        // second wait alone would pass at once. If no jump starts within 0.2 s, the result is
        // false and the second wait is skipped.
        return until([&] { return walker->jumping; }, 0.2) && until([&] { return !walker->jumping; }, 3);
    }
};

TEST_F(Jump, APressLiftsThePlayer) {
    load();
    hold("Jump", true);
    frames(1);
    ASSERT_TRUE(until([&] { return rising(); }, 0.2));
    hold("Jump", false);
    float highest = 0;
    until(
        [&] {
            // The condition runs before each step, so it doubles as the sampler for the peak. The
            // wait's own result is ignored; the bounds on highest decide the test.
            highest = std::max(highest, feetHeight());
            return walker->falling && walker->grounded;
        },
        3);
    EXPECT_GT(highest, 1.0f);
    EXPECT_LT(highest, 2.5f);
}

TEST_F(Jump, AHeldJumpDoesNotRepeatAfterLanding) {
    load();
    hold("Jump", true);
    ASSERT_TRUE(landAfterJump());
    // Well past the 0.4 s that the next test waits out, so the anti-bunny-hop delay cannot be what
    // holds back a second jump.
    seconds(1.5);
    EXPECT_FALSE(walker->jumping);
    EXPECT_NEAR(feetHeight(), 0, 0.05f);
}

TEST_F(Jump, AJumpSoonAfterLandingIsRefused) {
    load();
    hold("Jump", true);
    frames(2);
    hold("Jump", false);
    ASSERT_TRUE(landAfterJump());
    ASSERT_TRUE(until([&] { return walker->grounded && !walker->falling; }, 1));
    const float landed = walker->landStartTime;
    // Guards the test itself: the press below has to come soon after landing, or its refusal would
    // prove nothing.
    ASSERT_LT(engine::Time::time() - landed, 0.2f);
    hold("Jump", true);
    frames(2);
    hold("Jump", false);
    seconds(0.3);
    EXPECT_FALSE(walker->jumping) << "within " << walker->antiBunnyHopFactor << " s of landing";

    // Measured from the saved landing time, not from the refused press. The button was released
    // above because a held one does not jump again.
    ASSERT_TRUE(until([&] { return engine::Time::time() - landed > 0.4f; }, 1));
    hold("Jump", true);
    frames(2);
    hold("Jump", false);
    EXPECT_TRUE(until([&] { return rising(); }, 0.2));
}

struct FallCase {
    float height;  // of the feet above the ground at the start
    bool hurts;
};

class FallDamage : public MovementFixture, public ::testing::WithParamInterface<FallCase> {};

TEST_P(FallDamage, CountsTheWholeHeightAboveTheThreshold) {
    const FallCase& c = GetParam();
    // build() leaves the world unstepped, so hitPoints is read before the fall begins; load()
    // would run a second of it first.
    build({0, c.height, 0});
    const float before = player->hitPoints;
    ASSERT_TRUE(until([&] { return walker->falling; }, 1));
    const float start = walker->fallStartLevel;
    ASSERT_TRUE(until([&] { return !walker->falling; }, 4));
    const float fallen = start - walker->transform().position().y;
    const float damage = before - player->hitPoints;
    if (c.hurts) {
        // Read a frame after the landing step: up to one step of fall apart.
        EXPECT_NEAR(damage, 2 * fallen, 0.7f) << "two points a metre for all of " << fallen << " m";
        // Rules out damage counted only from the threshold up: a fall from 8 m must cost more than
        // 14.8 points, while the part above 5 m alone would give 6.
        EXPECT_GT(damage, 2 * (c.height - 0.6f));
    } else {
        EXPECT_EQ(damage, 0) << "a fall of " << fallen << " m";
    }
}

// The threshold is bracketed between 5 m, which does no harm, and 6.5 m, which hurts.
INSTANTIATE_TEST_SUITE_P(Movement, FallDamage,
                         ::testing::Values(FallCase{2, false}, FallCase{5, false}, FallCase{6.5f, true},
                                           FallCase{8, true}, FallCase{12, true}));

// A plain TEST_F on the parameterised fixture has no parameter, so GetParam() must not be called
// here.
TEST_F(FallDamage, EightMetresCostSixteenPoints) {
    load();
    const float before = player->hitPoints;
    walker->CalculateFallingDamage(8);
    EXPECT_FLOAT_EQ(before - player->hitPoints, 16);
    // With the multiplier at zero the second call adds nothing, so the total lost stays 16.
    walker->fallDamageMultiplier = 0;
    walker->CalculateFallingDamage(8);
    EXPECT_FLOAT_EQ(before - player->hitPoints, 16);
}

TEST_F(FallDamage, AFallIntoWaterDoesNone) {
    // The same 12 m hurts on dry ground in the cases above, so the water alone makes the
    // difference.
    build({0, 12, 0});
    walker->inWater = true;
    const float before = player->hitPoints;
    ASSERT_TRUE(until([&] { return walker->falling; }, 1));
    ASSERT_TRUE(until([&] { return !walker->falling; }, 4));
    EXPECT_EQ(player->hitPoints, before);
}

}  // namespace
}  // namespace movement_test
