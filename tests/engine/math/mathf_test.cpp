/*
 * Tests the scalar helpers: angles, wrapping, interpolation, comparison, spring smoothing and
 * noise. Simple functions are checked against tables of worked answers. Smoothing and noise have
 * no handy exact answers, so they are run over many frames or sample points and checked for
 * properties such as staying in range, not overshooting and not jumping. The smoothing tests pass
 * the same velocity variable back in on each frame, because the function keeps its state there.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/mathf.h"

namespace engine {
namespace {

// The result is b minus a wrapped to above -180 and up to 180. From 350 to 10 the plain difference
// is -340, which wraps to 20; an exact half turn comes out as +180 from either side.
TEST(MathfAngles, DeltaAngleIsShortestSignedDifference) {
    struct Case {
        float a, b, expected;
    };
    const Case cases[] = {
        {0, 90, 90},     {90, 0, -90},   {350, 10, 20},   {10, 350, -20},  {0, 180, 180},
        {180, 0, 180},   {0, 540, 180},  {-720, 30, 30},  {0, -190, 170},  {1080, 1079, -1},
        {45, 45, 0},     {-10, 10, 20},  {179, -179, 2},  {0, 360, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "deltaAngle(" << c.a << ", " << c.b << ")");
        EXPECT_NEAR(mathf::deltaAngle(c.a, c.b), c.expected, 1e-4f);
    }
}

TEST(MathfAngles, MoveAndLerpTakeTheShortWayAcrossZero) {
    EXPECT_NEAR(mathf::moveTowardsAngle(350, 10, 5), 355, 1e-4f);
    EXPECT_NEAR(mathf::moveTowardsAngle(10, 350, 5), 5, 1e-4f);
    // The gap is 20 and the step 30, so the target itself comes back, as exactly 10 and not 370.
    EXPECT_EQ(mathf::moveTowardsAngle(350, 10, 30), 10);
    // Halfway can come back as 0 or 360, so the result is compared as an angle rather than as a
    // number.
    EXPECT_NEAR(mathf::deltaAngle(mathf::lerpAngle(350, 10, 0.5f), 0), 0, 1e-4f);
    EXPECT_NEAR(mathf::deltaAngle(mathf::lerpAngle(350, 10, 2.0f), 10), 0, 1e-4f);  // t is clamped
}

// pingPong has a period of twice the length: with length 2, t = 2.5 has turned back by 0.5 and
// gives 1.5. Negative t wraps upwards, so repeat(-0.5, 2) is 1.5, not -0.5.
TEST(MathfWrapping, RepeatAndPingPong) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    const Case cases[] = {
        {0.5f, 2, 0.5f, 0.5f}, {2.5f, 2, 0.5f, 1.5f}, {-0.5f, 2, 1.5f, 0.5f},
        {4, 2, 0, 0},          {3, 2, 1, 1},          {-3.25f, 1, 0.75f, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "t=" << c.t << " length=" << c.length);
        EXPECT_NEAR(mathf::repeat(c.t, c.length), c.repeat, 1e-5f);
        EXPECT_NEAR(mathf::pingPong(c.t, c.length), c.pingPong, 1e-5f);
    }
    // Rounding would put this exactly on the length; the result must stay below it.
    EXPECT_LT(mathf::repeat(-1e-8f, 360.0f), 360.0f);
}

TEST(MathfInterpolation, InverseLerpClampsAndSurvivesEqualEnds) {
    EXPECT_FLOAT_EQ(mathf::inverseLerp(10, 20, 15), 0.5f);
    // The ends may run downwards; 15 is still halfway from 20 to 10.
    EXPECT_FLOAT_EQ(mathf::inverseLerp(20, 10, 15), 0.5f);
    EXPECT_FLOAT_EQ(mathf::inverseLerp(10, 20, 30), 1.0f);
    EXPECT_FLOAT_EQ(mathf::inverseLerp(10, 20, 0), 0.0f);
    // Equal ends would divide by zero, so the answer is fixed at 0 whether or not the value is on
    // them.
    EXPECT_EQ(mathf::inverseLerp(5, 5, 5), 0.0f);
    EXPECT_EQ(mathf::inverseLerp(5, 5, 7), 0.0f);
}

TEST(MathfInterpolation, SmoothStepEasesBetweenEnds) {
    EXPECT_FLOAT_EQ(mathf::smoothStep(2, 4, 0), 2);
    EXPECT_FLOAT_EQ(mathf::smoothStep(2, 4, 1), 4);
    EXPECT_FLOAT_EQ(mathf::smoothStep(2, 4, 0.5f), 3);
    // The usual cubic, 3t^2 - 2t^3, gives 0.028 here, well under 0.1.
    EXPECT_LT(mathf::smoothStep(0, 1, 0.1f), 0.1f);  // slower than linear at the start
    EXPECT_FLOAT_EQ(mathf::smoothStep(2, 4, 3), 4);
}

TEST(MathfCompare, ApproximatelyScalesWithMagnitude) {
    // The allowance grows with the numbers: 0.05 is accepted at 100000, while 0.00001 is refused
    // at 1. Near zero a small fixed allowance takes over, since a purely relative one would shrink
    // to nothing.
    EXPECT_TRUE(mathf::approximately(1.0f, 1.0f + 5e-7f));
    EXPECT_FALSE(mathf::approximately(1.0f, 1.00001f));
    EXPECT_TRUE(mathf::approximately(100000.0f, 100000.05f));
    EXPECT_TRUE(mathf::approximately(0.0f, 1e-7f));
    EXPECT_FALSE(mathf::approximately(0.0f, 1e-5f));
    // Zero counts as positive, so sign never gives 0 here.
    EXPECT_EQ(mathf::sign(0.0f), 1.0f);
}

// Steps the spring for long enough to settle and checks every frame on the way.
TEST(MathfSmoothDamp, ReachesTargetWithoutOvershoot) {
    struct Case {
        float from, to, smoothTime, maxSpeed, dt, startVelocity;
    };
    const Case cases[] = {
        {0, 10, 0.3f, mathf::infinity, 1.0f / 60, 0},
        {10, -5, 0.3f, mathf::infinity, 1.0f / 60, 0},
        {0, 10, 0.1f, mathf::infinity, 0.5f, 0},  // frame much longer than the smoothing time
        {0, 10, 0.5f, 4.0f, 1.0f / 30, 0},
        {-3, -2, 1.0f, mathf::infinity, 1.0f / 120, 0},
        // Already moving fast at a target that just came close: the spring alone would sail past.
        {0, 1, 1.0f, mathf::infinity, 1.0f / 60, 5},
        {0, 1, 0.3f, mathf::infinity, 0.1f, 20},
        {0, -1, 0.3f, mathf::infinity, 1.0f / 60, -20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " smoothTime " << c.smoothTime << " dt " << c.dt
                                        << " velocity " << c.startVelocity);
        float value = c.from, velocity = c.startVelocity;
        // Multiplying by the direction lets the same two checks serve falling cases. Going from 10
        // to -5, a step to 9 gives (9 + 5) * -1 = -14 and (9 - 10) * -1 = 1, both on the right
        // side of zero.
        const float dir = c.to > c.from ? 1.0f : -1.0f;
        // Ten simulated seconds is ample: the longest smoothing time is 1, and the capped case
        // needs about 2.5 seconds to cover 10 units at speed 4.
        for (float t = 0; t < 10; t += c.dt) {
            const float next = mathf::smoothDamp(value, c.to, velocity, c.smoothTime, c.maxSpeed, c.dt);
            // These assertions end the whole test on failure, so later cases are not run after an
            // overshoot.
            ASSERT_LE((next - c.to) * dir, 0.0f) << "overshot at t=" << t;
            ASSERT_GE((next - value) * dir, 0.0f) << "moved backwards at t=" << t;
            value = next;
        }
        EXPECT_NEAR(value, c.to, 1e-3f);
    }
}

// The discrete step cruises a few percent under the cap, more so for long frames.
TEST(MathfSmoothDamp, FarTargetCruisesJustUnderMaxSpeed) {
    const float maxSpeed = 5;
    for (const float dt : {1.0f / 120, 1.0f / 60, 1.0f / 30}) {
        SCOPED_TRACE(testing::Message() << "dt " << dt);
        float value = 0, velocity = 0, fastest = 0;
        for (float t = 0; t < 3; t += dt) {
            // The target is 1000 away and three seconds at speed 5 cover at most 15, so the cap
            // stays in force and the slowdown near the target never begins.
            const float next = mathf::smoothDamp(value, 1000, velocity, 0.5f, maxSpeed, dt);
            fastest = std::fmax(fastest, (next - value) / dt);
            value = next;
        }
        EXPECT_LE(fastest, maxSpeed);
        EXPECT_GT(fastest, maxSpeed * 0.95f);
    }
}

// A paused frame must not divide by the zero time step or disturb the stored velocity.
TEST(MathfSmoothDamp, ZeroDeltaTimeLeavesValueAlone) {
    float velocity = 3;
    EXPECT_EQ(mathf::smoothDamp(2, 10, velocity, 0.3f, mathf::infinity, 0), 2);
    EXPECT_EQ(velocity, 3);
}

TEST(MathfPerlinNoise, StaysInRangeVariesAndIsContinuous) {
    // The extremes start at the wrong ends so that the first sample replaces both.
    float lo = 1, hi = 0;
    for (float y = -20; y < 20; y += 0.37f) {
        for (float x = -20; x < 20; x += 0.29f) {
            const float n = mathf::perlinNoise(x, y);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            // A step of 0.001 may change the noise by at most 0.01, which catches sudden jumps.
            ASSERT_NEAR(mathf::perlinNoise(x + 1e-3f, y), n, 0.01f) << "jump at " << x << ", " << y;
            lo = std::fmin(lo, n);
            hi = std::fmax(hi, n);
        }
    }
    // Without these two checks a constant 0.5 would pass everything above.
    EXPECT_LT(lo, 0.25f);
    EXPECT_GT(hi, 0.75f);
}

// Each cell blends its four corners; a wrong corner offset or hash shows up as a step at cell edges.
TEST(MathfPerlinNoise, IsContinuousAcrossCellEdges) {
    for (int edge = -3; edge <= 3; ++edge) {
        for (float along = -2.9f; along < 3; along += 0.23f) {
            SCOPED_TRACE(testing::Message() << "edge " << edge << " at " << along);
            const float e = float(edge);
            // The two samples sit just either side of the edge, 0.0002 apart, first across x and
            // then across y. Negative edges are included because rounding towards zero instead of
            // down would pick the wrong cell there.
            EXPECT_NEAR(mathf::perlinNoise(e - 1e-4f, along), mathf::perlinNoise(e + 1e-4f, along), 1e-3f);
            EXPECT_NEAR(mathf::perlinNoise(along, e - 1e-4f), mathf::perlinNoise(along, e + 1e-4f), 1e-3f);
        }
    }
}

TEST(MathfPerlinNoise, LatticePointsSitAtMidpointAndFieldIsNotSymmetric) {
    // Gradient noise is zero at whole coordinates, and shifted into the 0 to 1 range that becomes
    // 0.5.
    for (int i = -5; i <= 5; ++i) EXPECT_FLOAT_EQ(mathf::perlinNoise(float(i), float(i * 3)), 0.5f);
    // Swapping the coordinates or moving by one whole cell must give another value, or the pattern
    // would show mirroring or repeat at every cell.
    EXPECT_NE(mathf::perlinNoise(1.3f, 7.6f), mathf::perlinNoise(7.6f, 1.3f));
    EXPECT_NE(mathf::perlinNoise(1.3f, 7.6f), mathf::perlinNoise(2.3f, 7.6f));
}

}  // namespace
}  // namespace engine
