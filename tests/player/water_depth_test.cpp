// Wading, swimming and diving by how deep the player stands in the water, and what
// entering and leaving do to the walker's water state.
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "tests/player/water_fixture.h"

namespace water_test {
namespace {

using engine::Time;

// The standing player's capsule reaches from its feet at 0 to 2; its eye is at 1.6.
struct DepthCase {
    // The feet stand at 0, so `top`, the height of the surface, is also the depth of the water.
    const char* name;
    float top;
    bool swimming, belowWater, holdingBreath;
};

class WaterDepth : public WaterFixture, public ::testing::WithParamInterface<DepthCase> {};

// The zone's swimTimeState is expected to match the walker's swimming flag, not its inWater flag:
// wading leaves it false.
TEST_P(WaterDepth, DecidesSwimmingAndHoldingBreath) {
    const DepthCase& c = GetParam();
    load({0, 0, 0}, "", water(Pool(c.top)));
    ASSERT_NEAR(feetHeight(), 0, 0.02f);
    EXPECT_TRUE(walker->inWater) << c.name;
    EXPECT_EQ(walker->swimming, c.swimming) << c.name;
    EXPECT_EQ(walker->belowWater, c.belowWater) << c.name;
    EXPECT_EQ(walker->holdingBreath, c.holdingBreath) << c.name;
    EXPECT_EQ(zone().swimTimeState, c.swimming) << c.name;
}

// The cases close in on each threshold: swimming begins between 1.0 and 1.08, belowWater between
// 1.08 and 1.14, and the breath is held once the surface at 1.7 covers the eye at 1.6.
INSTANTIATE_TEST_SUITE_P(Water, WaterDepth,
                         ::testing::Values(DepthCase{"ankle deep", 0.3f, false, false, false},
                                           DepthCase{"chest deep", 1.0f, false, false, false},
                                           DepthCase{"afloat at the surface", 1.08f, true, false, false},
                                           DepthCase{"just under the surface", 1.14f, true, true, false},
                                           DepthCase{"over the eyes", 1.7f, true, true, true}));

struct FallCase {
    bool water;
    // Hit points lost from the starting 100.
    float damage;
    bool landingHeard;
};

class WadingFall : public WaterFixture, public ::testing::WithParamInterface<FallCase> {};

TEST_P(WadingFall, WaterTakesTheFallDamageAndTheLandingSound) {
    const FallCase& c = GetParam();
    // Chest deep: the player lands on the bottom without swimming.
    build({0, 8, 0}, "", c.water ? water(Pool(1)) : "");
    // A level of 20000 out of 32768 is about 0.6 of full scale, well over the 0.1 that counts as
    // heard below.
    footsteps->dirtLand = tone("land", 20000);
    // Without the level's one-shot pool the walker plays its sounds on its own source.
    object("Player").addComponent<engine::AudioSource>();
    // The recording has to span the whole fall from y = 8 as well as the landing; the grounded
    // check confirms that it did.
    const float peak = loudestOver(2.5);
    ASSERT_TRUE(walker->grounded);
    EXPECT_FALSE(walker->swimming);
    EXPECT_EQ(walker->inWater, c.water);
    EXPECT_NEAR(100 - player->hitPoints, c.damage, 0.5f);
    EXPECT_EQ(peak > 0.1f, c.landingHeard) << peak;
}

INSTANTIATE_TEST_SUITE_P(Water, WadingFall, ::testing::Values(FallCase{false, 16, true}, FallCase{true, 0, false}));

TEST_F(WaterDepth, SwimStartIsStampedOncePerStay) {
    // Centred on z = 7 and 6 long, the pool covers z = 4 to 10, so the player starts dry at 0 and
    // walks in. At 1.5 it is deep enough to swim.
    load({0, 0, 0}, "", water(Pool(1.5f).at(0, 7).alongZ(6)));
    ASSERT_FALSE(walker->inWater);
    stick(0, 1);
    // The wait ends on the first swimming frame, so the current time can be compared closely with
    // the stamp.
    ASSERT_TRUE(until([&] { return walker->swimming; }, 3));
    const float started = walker->swimStartTime;
    EXPECT_NEAR(started, Time::time(), 0.05f);
    stick(0, 0);
    seconds(1.5);
    ASSERT_TRUE(walker->swimming);
    EXPECT_EQ(walker->swimStartTime, started) << "still the same stay";

    walker->canWaterJump = false;  // as a jump held under water leaves it
    stick(0, -1);
    // The wait watches the zone's flag, and the walker's flags are checked with no further frame,
    // so leaving must have cleared them all by then.
    ASSERT_TRUE(until([&] { return !zone().swimTimeState; }, 6));
    EXPECT_FALSE(walker->inWater);
    EXPECT_FALSE(walker->swimming);
    EXPECT_FALSE(walker->belowWater);
    EXPECT_FALSE(walker->holdingBreath);
    EXPECT_TRUE(walker->canWaterJump);

    stick(0, 0);
    seconds(1);
    stick(0, 1);
    ASSERT_TRUE(until([&] { return walker->swimming; }, 3));
    EXPECT_NEAR(walker->swimStartTime, Time::time(), 0.05f) << "a new stay starts its own swim";
    // The 1.5 s swum and the 1 s spent on land already put the second stamp more than 2 s after
    // the first.
    EXPECT_GT(walker->swimStartTime, started + 2);
}

TEST_F(WaterDepth, DivingHoldsBreathFromTheFirstStepUntilSurfacing) {
    build({0, 0, 0}, R"(, "holdBreathDuration": 3)", water(Pool(5)));
    ASSERT_TRUE(until([&] { return walker->holdingBreath; }, 0.2));
    const float dive = walker->diveStartTime;
    EXPECT_NEAR(dive, Time::time(), 0.05f);
    // Stops half a second short of the 3 s of breath: the drowning flag is already up, but no hit
    // point is lost yet.
    seconds(2.5);
    EXPECT_EQ(walker->diveStartTime, dive) << "stamped on the first step under only";
    EXPECT_TRUE(walker->drowning);
    EXPECT_EQ(player->hitPoints, 100);
    // Stopping on the first frame with damage means that a single drownDamage has been taken,
    // which the exact comparison below relies on.
    ASSERT_TRUE(until([&] { return player->hitPoints < 100; }, 1));
    EXPECT_NEAR(Time::time() - dive, 3, 0.05f);
    EXPECT_FLOAT_EQ(player->hitPoints, 100 - walker->drownDamage);

    // Holding Jump brings the swimmer up. The breath ends once the eye is above the surface at 5,
    // while the body is still swimming.
    hold("Jump", true);
    ASSERT_TRUE(until([&] { return !walker->holdingBreath; }, 8));
    EXPECT_GT(walker->eyePos.y, 5);
    EXPECT_TRUE(walker->swimming);
    frames(2);
    EXPECT_FALSE(walker->drowning) << "the player gasps for air";
}

TEST_F(WaterDepth, AnInactivePlayerIsOutOfTheWater) {
    load({0, 0, 0}, "", water(Pool(5)));
    ASSERT_TRUE(walker->holdingBreath);
    ASSERT_TRUE(zone().effectsState);
    // Cleared by hand, so that finding it true afterwards shows that deactivation restores it as
    // walking out does.
    walker->canWaterJump = false;
    walker->object().setActive(false);
    frames(1);
    EXPECT_FALSE(walker->inWater);
    EXPECT_FALSE(walker->swimming);
    EXPECT_FALSE(walker->belowWater);
    EXPECT_FALSE(walker->holdingBreath);
    EXPECT_FALSE(zone().swimTimeState);
    EXPECT_TRUE(walker->canWaterJump);
    EXPECT_FALSE(zone().effectsState) << "though the camera is still under the surface";
}

}  // namespace
}  // namespace water_test
