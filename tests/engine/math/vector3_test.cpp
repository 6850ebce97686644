/*
 * Checks vector arithmetic against answers worked out by hand: angles, projection, reflection,
 * length limits and damped motion. The table-driven tests loop over local cases and use
 * SCOPED_TRACE, so a failure names the vectors involved. Results that must come back untouched or
 * as zero are compared exactly, and rounded ones within a tolerance.
 */
#include <gtest/gtest.h>

#include "engine/math/vector3.h"
#include "math_expect.h"

namespace engine {
namespace {

// The sign comes from which side of the up axis the cross product lies on. From {2,0,0} to {0,0,5}
// the cross product is {0,-10,0}, which points down, so the result is -90. When the cross product
// has no up component, as for opposite vectors or a tilt about Z, the sign is positive. A zero
// vector gives 0 rather than NaN.
TEST(Vector3Angles, AngleAndSignedAngle) {
    struct Case {
        Vector3 from, to;
        float angle;
        float signedAboutUp;
    };
    const Case cases[] = {
        {Vector3::forward(), Vector3::right(), 90, 90},  // left-handed: +Z turns toward +X about +Y
        {Vector3::right(), Vector3::forward(), 90, -90},
        {Vector3::forward(), Vector3::left(), 90, -90},
        {{2, 0, 0}, {0, 0, 5}, 90, -90},  // lengths do not matter
        {{1, 0, 0}, {-3, 0, 0}, 180, 180},
        {{1, 0, 1}, {1, 0, 1}, 0, 0},
        {{1, 0, 0}, {1, 1e-3f, 0}, 0.0572958f, 0.0572958f},  // tilt about +Z only; signedAngle's sign of 0 is +
        {{1, 1, 0}, {1, 0, 0}, 45, 45},
        {Vector3::zero(), {1, 2, 3}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        // The 1e-4 tolerance is tight enough that the 1e-3 tilt would fail if the angle came from
        // the arccosine of a float dot product, which loses its precision near 1.
        EXPECT_NEAR(Vector3::angle(c.from, c.to), c.angle, 1e-4f);
        EXPECT_NEAR(Vector3::signedAngle(c.from, c.to, Vector3::up()), c.signedAboutUp, 1e-4f);
    }
}

TEST(Vector3Projection, ProjectSplitsAVectorIntoAlongAndAcross) {
    const Vector3 v{3, 4, -2};
    // The normals are deliberately not unit length, so the projection has to divide by the squared
    // length. For {0,2,0} the split is {0,4,0} along and {3,0,-2} across.
    for (const Vector3& n : {Vector3{0, 2, 0}, Vector3{1, 1, 1}, Vector3{-3, 0.5f, 2}}) {
        SCOPED_TRACE(testing::Message() << "normal " << n);
        const Vector3 along = Vector3::project(v, n), across = Vector3::projectOnPlane(v, n);
        EXPECT_TRUE(vectorsNear(along + across, v));
        EXPECT_NEAR(Vector3::dot(across, n), 0, 1e-5f);
        EXPECT_NEAR(Vector3::cross(along, n).magnitude(), 0, 1e-5f);
    }
    EXPECT_EQ(Vector3::project(v, Vector3::zero()), Vector3::zero());
}

TEST(Vector3Projection, ReflectMirrorsAboutTheNormal) {
    EXPECT_TRUE(vectorsNear(Vector3::reflect({1, -1, 0}, Vector3::up()), {1, 1, 0}));
    // Reflection does not depend on which way the normal points: here it points along the mirrored
    // motion's result, and {0,0,2} still becomes {0,0,-2}.
    EXPECT_TRUE(vectorsNear(Vector3::reflect({0, 0, 2}, Vector3::back()), {0, 0, -2}));
}

TEST(Vector3Length, NormalizedClampAndMoveTowards) {
    EXPECT_TRUE(vectorsNear(Vector3{0, 3, 4}.normalized(), {0, 0.6f, 0.8f}));
    // A vector too short to have a reliable direction normalizes to exactly zero.
    EXPECT_EQ(Vector3(1e-7f, 0, 0).normalized(), Vector3::zero());
    EXPECT_TRUE(vectorsNear(Vector3::clampMagnitude({0, 3, 4}, 2), {0, 1.2f, 1.6f}));
    EXPECT_EQ(Vector3::clampMagnitude({0, 3, 4}, 6), Vector3(0, 3, 4));
    EXPECT_TRUE(vectorsNear(Vector3::moveTowards({0, 0, 0}, {0, 0, 10}, 3), {0, 0, 3}));
    // A step longer than the remaining 10 lands exactly on the target instead of passing it.
    EXPECT_EQ(Vector3::moveTowards({0, 0, 0}, {0, 0, 10}, 30), Vector3(0, 0, 10));
}

TEST(Vector3SmoothDamp, ArrivesAlongTheLineWithoutPassingTarget) {
    struct Case {
        Vector3 from, to;
        float smoothTime, maxSpeed, dt;
        float startSpeed;  // toward the target
    };
    // The second case takes steps four times its smooth time, the third needs about 20 s at its
    // speed limit to cover 100, and the fourth starts at 20 per second, enough to pass its target
    // in one 0.1 s step.
    const Case cases[] = {
        {{0, 0, 0}, {3, -4, 12}, 0.2f, mathf::infinity, 1.0f / 60, 0},
        {{5, 5, 5}, {-5, 0, 1}, 0.1f, mathf::infinity, 0.4f, 0},
        {{0, 0, 0}, {100, 0, 0}, 0.5f, 5.0f, 1.0f / 30, 0},
        {{1, 1, 1}, {1, 2, 1}, 0.3f, mathf::infinity, 0.1f, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        const Vector3 dir = (c.to - c.from).normalized();
        Vector3 pos = c.from, velocity = dir * c.startSpeed;
        for (float t = 0; t < 30; t += c.dt) {
            pos = Vector3::smoothDamp(pos, c.to, velocity, c.smoothTime, c.maxSpeed, c.dt);
            // A positive dot product means the position lies beyond the target along the direction
            // of travel.
            ASSERT_LE(Vector3::dot(pos - c.to, dir), 1e-5f) << "overshot at t=" << t;
            ASSERT_LT(Vector3::cross(pos - c.from, dir).magnitude(), 1e-3f) << "left the line at t=" << t;
            // The limit only has substance in the case with maxSpeed 5; against infinity it holds
            // trivially.
            if (c.startSpeed == 0) {
                ASSERT_LE(velocity.magnitude(), c.maxSpeed);
            }
        }
        EXPECT_TRUE(vectorsNear(pos, c.to, 1e-3f));
    }
}

}  // namespace
}  // namespace engine
