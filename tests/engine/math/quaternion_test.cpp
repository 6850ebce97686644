/*
 * Tests quaternion rotations mostly by turning vectors and comparing where they end up, because q
 * and -q have different numbers but mean the same rotation. The cases fix the axis directions and
 * the Euler order, then cover composing, aiming, turning one vector onto another, measuring angles
 * and interpolating. Much attention goes to inputs where a formula breaks down, such as gimbal
 * lock, opposite or zero vectors and nearly equal rotations. Many later cases build their expected
 * values with Quaternion::euler, so failures in the first Euler test should be looked at first.
 */
#include <gtest/gtest.h>

#include "engine/math/quaternion.h"
#include "math_expect.h"

namespace engine {
namespace {

// Angles are applied z first, then x, then y. For (90, 90, 0), x takes forward to down and y
// leaves it there; with y first, forward would go to right and x would leave that alone.
TEST(QuaternionEuler, AxisConventionAndApplyOrder) {
    struct Case {
        Vector3 euler, input, expected;
    };
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},
        {{0, 0, 90}, Vector3::right(), Vector3::up()},
        {{0, -90, 0}, Vector3::forward(), Vector3::left()},
        // Each of these gives a different answer if two of the axes are applied in the other order.
        {{90, 90, 0}, Vector3::forward(), Vector3::down()},
        {{0, 90, 90}, Vector3::up(), Vector3::forward()},
        {{90, 0, 90}, Vector3::up(), Vector3::left()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "euler" << c.euler << " * " << c.input);
        EXPECT_TRUE(vectorsNear(Quaternion::euler(c.euler) * c.input, c.expected));
    }
}

TEST(QuaternionEuler, EulerAnglesRoundTripInRange) {
    struct Case {
        Vector3 in, out;
    };
    // These inputs keep x within 90 degrees of level, so the same three angles come back, apart
    // from being wrapped to the range 0 to 360: -30 returns as 330.
    const Case cases[] = {
        {{30, 45, 60}, {30, 45, 60}},    {{-30, -45, -60}, {330, 315, 300}}, {{0, 0, 0}, {0, 0, 0}},
        {{10, 200, 350}, {10, 200, 350}}, {{89, 10, 20}, {89, 10, 20}},      {{-89.5f, 170, -170}, {270.5f, 170, 190}},
        {{0, 359.9f, 0}, {0, 359.9f, 0}}, {{0, 0, 180}, {0, 0, 180}},        {{45, 720 + 15, 0}, {45, 15, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "euler" << c.in);
        const Vector3 out = Quaternion::euler(c.in).eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(out[i], 0.0f);
            EXPECT_LT(out[i], 360.0f);
            // Compared as angles, so a result just below 360 matches an expected 0; the two checks
            // above still hold the raw number in range.
            EXPECT_NEAR(mathf::deltaAngle(out[i], c.out[i]), 0, 2e-3f) << "component " << i << " of " << out;
        }
    }
}

// Angles past straight up/down, and gimbal lock itself, come back as different numbers
// that must still describe the same rotation.
TEST(QuaternionEuler, EulerAnglesRebuildTheSameRotation) {
    // For example, (120, 0, 0) is the same rotation as (60, 180, 180). At x = 90, y and z turn
    // about the same line, so their split is arbitrary and only the combined turn can be compared.
    const Vector3 cases[] = {{120, 0, 0},  {200, 30, 40}, {90, 30, 0},      {90, 30, 20},     {-90, 0, 45},
                             {270, 60, 80}, {89.99f, 30, 20}, {90.01f, -40, 10}, {-179, 5, 359}, {45, 45, 45}};
    for (const Vector3& e : cases) {
        SCOPED_TRACE(testing::Message() << "euler" << e);
        const Quaternion q = Quaternion::euler(e);
        EXPECT_TRUE(sameRotation(Quaternion::euler(q.eulerAngles()), q, 2e-5f));
    }
}

TEST(QuaternionCompose, ProductAppliesRightOperandFirst) {
    const Quaternion a = Quaternion::euler(10, 70, -30), b = Quaternion::angleAxis(50, {1, 2, 3});
    const Vector3 v{0.3f, -2, 5};
    EXPECT_TRUE(vectorsNear((a * b) * v, a * (b * v), 1e-4f));
    // The other order has to differ noticeably, or the check above would pass even with the
    // operands swapped.
    EXPECT_FALSE(vectorsNear((b * a) * v, a * (b * v), 1e-2f));
    EXPECT_TRUE(vectorsNear(a.inverse() * (a * v), v, 1e-4f));
    EXPECT_TRUE(sameRotation(a * a.inverse(), Quaternion::identity()));
    // An axis of length 5 gives the same turn as a unit one.
    EXPECT_TRUE(vectorsNear(Quaternion::angleAxis(90, {0, 5, 0}) * Vector3::forward(), Vector3::right()));
}

TEST(QuaternionLook, LookRotationAimsForwardAndKeepsUpright) {
    struct Case {
        Vector3 forward, up;
    };
    const Case cases[] = {
        {Vector3::forward(), Vector3::up()}, {Vector3::right(), Vector3::up()}, {Vector3::back(), Vector3::up()},
        {{1, 1, 1}, Vector3::up()},          {{3, 0, -4}, Vector3::up()},       {{0, -1, 0.01f}, Vector3::up()},
        {Vector3::forward(), {1, 1, 0}},     {{2, -1, 0.5f}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "forward " << c.forward << " up " << c.up);
        const Quaternion q = Quaternion::lookRotation(c.forward, c.up);
        EXPECT_NEAR(Quaternion::dot(q, q), 1.0f, 1e-5f);
        // Forward need not have unit length: (3, 0, -4) aims along (0.6, 0, -0.8).
        EXPECT_TRUE(vectorsNear(q * Vector3::forward(), c.forward.normalized()));
        // Up is a hint that need not be perpendicular to forward, so the result is compared with
        // the part of it that is. For the nearly straight down case that part is very short, hence
        // the looser tolerance.
        EXPECT_TRUE(vectorsNear(q * Vector3::up(), Vector3::projectOnPlane(c.up, c.forward).normalized(), 1e-4f));
    }
}

TEST(QuaternionLook, LookRotationMatchesYawAndHandlesDegenerateInput) {
    EXPECT_TRUE(sameRotation(Quaternion::lookRotation(Vector3::right()), Quaternion::euler(0, 90, 0)));
    EXPECT_TRUE(sameRotation(Quaternion::lookRotation(Vector3::back()), Quaternion::euler(0, 180, 0)));
    // A positive x angle tips the view downwards.
    EXPECT_TRUE(sameRotation(Quaternion::lookRotation({0, -1, 1}), Quaternion::euler(45, 0, 0)));
    // A zero vector has no direction, so no rotation is returned.
    EXPECT_EQ(Quaternion::lookRotation(Vector3::zero()), Quaternion::identity());
    // With forward along up, the roll is undefined, so only the aim is checked.
    for (const Vector3& along : {Vector3::up(), Vector3::down(), Vector3{0, 7, 0}}) {
        SCOPED_TRACE(testing::Message() << "forward along up: " << along);
        EXPECT_TRUE(vectorsNear(Quaternion::lookRotation(along) * Vector3::forward(), along.normalized()));
    }
}

TEST(QuaternionFromTo, RotatesFromOntoToByTheShortestArc) {
    struct Case {
        Vector3 from, to;
    };
    // Exactly opposite vectors have a zero cross product and therefore no natural axis; the
    // near-parallel and near-opposite rows sit just beside those limits. Length must not matter
    // either, as in (1, 2, 3) and (-2, -4, -6).
    const Case cases[] = {
        {Vector3::forward(), Vector3::right()}, {Vector3::up(), Vector3::down()},  {Vector3::right(), Vector3::left()},
        {Vector3::forward(), Vector3::back()},  {{1, 2, 3}, {-2, -4, -6}},         {{1, 0, 0}, {1, 1e-3f, 0}},
        {{1, 0, 0}, {-1, 1e-3f, 0}},            {{0, 0, 4}, {0, 0, 0.5f}},         {{2, -1, 0.5f}, {-0.3f, 0.2f, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        const Quaternion q = Quaternion::fromToRotation(c.from, c.to);
        EXPECT_NEAR(Quaternion::dot(q, q), 1.0f, 1e-5f);
        EXPECT_TRUE(vectorsNear(q * c.from.normalized(), c.to.normalized(), 2e-5f));
        float degrees;
        Vector3 axis;
        q.toAngleAxis(degrees, axis);
        // Landing on the target is not enough, since a rotation with extra twist could do that
        // too. The turn must be no larger than the angle between the vectors.
        EXPECT_NEAR(degrees, Vector3::angle(c.from, c.to), 1e-3f);
    }
    // Turning to face backwards should not tip the world over.
    EXPECT_TRUE(vectorsNear(Quaternion::fromToRotation(Vector3::forward(), Vector3::back()) * Vector3::up(),
                            Vector3::up()));
    // A zero vector gives nothing to turn from, so the identity is returned.
    EXPECT_EQ(Quaternion::fromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity());
}

TEST(QuaternionAngle, AngleBetweenRotations) {
    struct Case {
        Quaternion a, b;
        float degrees;
    };
    const Quaternion q = Quaternion::euler(20, 30, 40);
    // From 350 to 10 must give 20, not 340, and q against -q must give 0. The 0.01 degree row is
    // hard for an arccosine: the cosine of half that angle differs from 1 by about 4e-9, which a
    // float rounds away.
    const Case cases[] = {
        {Quaternion::identity(), Quaternion::euler(0, 90, 0), 90},
        {Quaternion::euler(0, 350, 0), Quaternion::euler(0, 10, 0), 20},
        {q, {-q.x, -q.y, -q.z, -q.w}, 0},
        {q, q * Quaternion::angleAxis(0.01f, {1, 1, 0}), 0.01f},
        {Quaternion::identity(), Quaternion::angleAxis(180, Vector3::right()), 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        EXPECT_NEAR(Quaternion::angle(c.a, c.b), c.degrees, 5e-4f);
    }
}

TEST(QuaternionInterpolate, SlerpAndLerpFollowTheShortArcAndClamp) {
    const Quaternion a = Quaternion::euler(0, 10, 0), b = Quaternion::euler(0, 100, 0);
    const Quaternion negB{-b.x, -b.y, -b.z, -b.w};  // same rotation, other hemisphere
    struct Case {
        float t;
        Quaternion expected;
        bool lerpMatches;  // a normalised lerp only agrees with slerp at the ends and the middle
    };
    // The rotations are 90 degrees apart, so a quarter of the way is 10 + 22.5 = 32.5. Values of t
    // outside 0 to 1 stop at the ends.
    const Case cases[] = {{0, a, true},
                          {1, b, true},
                          {0.5f, Quaternion::euler(0, 55, 0), true},
                          {0.25f, Quaternion::euler(0, 32.5f, 0), false},
                          {3, b, true},
                          {-1, a, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "t=" << c.t);
        EXPECT_TRUE(sameRotation(Quaternion::slerp(a, b, c.t), c.expected));
        // Without flipping the sign of one end, this would travel the long way round.
        EXPECT_TRUE(sameRotation(Quaternion::slerp(a, negB, c.t), c.expected));
        // At a quarter of the way a normalised lerp gives about 31.6 degrees instead of 32.5, so
        // that row is left out.
        if (c.lerpMatches) {
            EXPECT_TRUE(sameRotation(Quaternion::lerp(a, negB, c.t), c.expected));
        }
    }
    // Unclamped, t = 2 goes on for another 90 degrees past b: 10 + 2 * 90 = 190.
    EXPECT_TRUE(sameRotation(Quaternion::slerpUnclamped(a, b, 2), Quaternion::euler(0, 190, 0)));
    const Quaternion nearA = a * Quaternion::angleAxis(1e-3f, Vector3::up());
    // For nearly equal rotations the slerp weights divide by a sine close to zero. Half of 0.001
    // degrees is below the tolerance, so the result can be compared with a itself.
    EXPECT_TRUE(sameRotation(Quaternion::slerp(a, nearA, 0.5f), a));
}

TEST(QuaternionInterpolate, RotateTowardsStepsByAtMostMaxDegrees) {
    const Quaternion from = Quaternion::euler(0, 0, 0), to = Quaternion::euler(0, 90, 0);
    EXPECT_TRUE(sameRotation(Quaternion::rotateTowards(from, to, 30), Quaternion::euler(0, 30, 0)));
    // A step larger than the 90 degrees left returns the target exactly, with no rounding. The
    // next line starts at the target, where the remaining angle is zero.
    EXPECT_EQ(Quaternion::rotateTowards(from, to, 120), to);
    EXPECT_EQ(Quaternion::rotateTowards(to, to, 5), to);
}

TEST(QuaternionAngleAxis, ToAngleAxisRecoversAngleAxis) {
    struct Case {
        float degrees;
        Vector3 axis;
    };
    // The 270 degree case must come back as 270 about the same axis, not as the equal turn of 90
    // about the opposite one.
    const Case cases[] = {{90, Vector3::up()}, {30, {1, 1, 0}}, {270, Vector3::forward()}, {179.5f, {-1, 2, -3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.degrees << " about " << c.axis);
        float degrees;
        Vector3 axis;
        Quaternion::angleAxis(c.degrees, c.axis).toAngleAxis(degrees, axis);
        EXPECT_NEAR(degrees, c.degrees, 1e-3f);
        EXPECT_TRUE(vectorsNear(axis, c.axis.normalized()));
    }
    float degrees;
    Vector3 axis;
    // No rotation has no axis of its own, so a fixed unit axis is returned and callers never
    // receive a zero vector.
    Quaternion::identity().toAngleAxis(degrees, axis);
    EXPECT_EQ(degrees, 0);
    EXPECT_EQ(axis, Vector3::right());
}

}  // namespace
}  // namespace engine
