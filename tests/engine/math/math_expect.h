/*
 * Gives the math tests readable failures and comparisons with a tolerance. The stream operators
 * print vectors and quaternions, and the comparison helpers use them to build messages that tell a
 * test which value was off.
 */
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

// It sits in the same namespace as Vector3 so that argument-dependent lookup finds it from inside
// GoogleTest's templates; inline lets several test files include the header without duplicate
// definitions.
inline std::ostream& operator<<(std::ostream& os, const Vector3& v) {
    return os << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}
inline std::ostream& operator<<(std::ostream& os, const Quaternion& q) {
    return os << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

// The error is the largest difference on a single axis, not the distance: differences of 0.1, 0
// and 0.3 count as 0.3. An error equal to the tolerance still passes.
inline ::testing::AssertionResult vectorsNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    const float err = std::fmax(std::fabs(actual.x - expected.x),
                                std::fmax(std::fabs(actual.y - expected.y), std::fabs(actual.z - expected.z)));
    if (err <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
}

// Compares what the rotations do to the axes, so q and -q count as equal and the
// check does not lean on Quaternion::angle, which is itself under test.
inline ::testing::AssertionResult sameRotation(const Quaternion& actual, const Quaternion& expected,
                                               float tolerance = 1e-5f) {
    // Rotation is linear, so agreement on three perpendicular axes settles it for other vectors as
    // well.
    for (const Vector3& axis : {Vector3::right(), Vector3::up(), Vector3::forward()}) {
        if (!vectorsNear(actual * axis, expected * axis, tolerance))
            return ::testing::AssertionFailure() << actual << " rotates " << axis << " to " << actual * axis
                                                 << ", expected " << expected * axis;
    }
    return ::testing::AssertionSuccess();
}

// Stops at the first entry that is out of tolerance and names its row and column. A tolerance of 0
// asks for exact equality.
inline ::testing::AssertionResult matricesNear(const Matrix4x4& actual, const Matrix4x4& expected,
                                               float tolerance = 1e-5f) {
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            if (std::fabs(actual(row, col) - expected(row, col)) > tolerance)
                return ::testing::AssertionFailure() << "entry (" << row << ", " << col << ") is " << actual(row, col)
                                                     << ", expected " << expected(row, col);
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace engine
