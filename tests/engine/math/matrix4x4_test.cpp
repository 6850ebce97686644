/*
 * Tests 4x4 matrices by what they do to points, and by comparing entries where layout matters. It
 * covers storage order, building from position, rotation and scale, products, inverses, both
 * projections and camera placement. The TRS cases are shared between the transform test and the
 * inverse test. Expected results come from quaternion and vector arithmetic or from known corners,
 * so those two types have to be right for failures here to point at the matrix.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <iterator>

#include "engine/math/matrix4x4.h"
#include "math_expect.h"

namespace engine {
namespace {

TEST(Matrix4x4Layout, ColumnMajorWithTranslationInTheLastColumn) {
    const Matrix4x4 t = Matrix4x4::translate({1, 2, 3});
    // Entry (row, col) is stored at m[col * 4 + row], so the x translation at (0, 3) is m[12].
    // Row-major storage would put it in m[3], which is why that slot is checked for 0.
    EXPECT_EQ(t.m[12], 1);
    EXPECT_EQ(t.m[13], 2);
    EXPECT_EQ(t.m[14], 3);
    EXPECT_EQ(t(0, 3), 1);
    EXPECT_EQ(t.m[3], 0);
    EXPECT_EQ(t.transpose()(3, 0), 1);
}

struct TrsCase {
    Vector3 pos;
    Quaternion rot;
    Vector3 scale;
    // A point in local space, before scale, rotation and translation.
    Vector3 point;
};

// The inverse test picks entries 2 and 3 by index, so new cases belong at the end. The last one
// has a negative scale, which mirrors the z axis.
const TrsCase trsCases[] = {
    {{0, 0, 0}, Quaternion::identity(), {1, 1, 1}, {1, 2, 3}},
    {{5, -2, 1}, Quaternion::euler(0, 90, 0), {1, 1, 1}, {0, 0, 1}},
    {{0, 0, 0}, Quaternion::euler(30, 45, 60), {2, 3, 4}, {1, -1, 0.5f}},
    {{-3, 7, 2}, Quaternion::angleAxis(200, {1, 2, -1}), {0.5f, 1, -2}, {4, 0, -3}},
};

TEST(Matrix4x4Trs, TransformsPointsScaleThenRotateThenTranslate) {
    for (const TrsCase& c : trsCases) {
        SCOPED_TRACE(testing::Message() << "pos " << c.pos << " rot " << c.rot << " scale " << c.scale);
        const Matrix4x4 m = Matrix4x4::trs(c.pos, c.rot, c.scale);
        // In the second case (0, 0, 1) turns 90 degrees about y to (1, 0, 0), and adding the
        // position gives (6, -2, 1).
        const Vector3 expected = c.rot * Vector3::scale(c.scale, c.point) + c.pos;
        EXPECT_TRUE(vectorsNear(m.multiplyPoint(c.point), expected, 1e-4f));
        // The bottom row of a TRS matrix leaves w at 1, so the shortcut that skips the perspective
        // divide has to agree with the full version.
        EXPECT_TRUE(vectorsNear(m.multiplyPoint3x4(c.point), expected, 1e-4f));
        // Directions take scale and rotation but not translation.
        EXPECT_TRUE(vectorsNear(m.multiplyVector(c.point), c.rot * Vector3::scale(c.scale, c.point), 1e-4f));
        const Matrix4x4 composed =
            Matrix4x4::translate(c.pos) * Matrix4x4::rotate(c.rot) * Matrix4x4::scale(c.scale);
        EXPECT_TRUE(matricesNear(composed, m));
    }
}

TEST(Matrix4x4Product, AppliesRightOperandFirst) {
    const Matrix4x4 a = Matrix4x4::trs({1, 2, 3}, Quaternion::euler(0, 90, 0), {2, 2, 2});
    // A perspective operand makes w differ from 1, so the product has to carry it through to the
    // final divide. Two plain transforms would leave that untested.
    const Matrix4x4 b = Matrix4x4::perspective(60, 1.5f, 0.1f, 100);
    const Vector3 p{0.5f, -0.25f, 4};
    EXPECT_TRUE(vectorsNear((a * b).multiplyPoint(p), a.multiplyPoint(b.multiplyPoint(p)), 1e-4f));
    EXPECT_TRUE(vectorsNear((b * a).multiplyPoint(p), b.multiplyPoint(a.multiplyPoint(p)), 1e-4f));
}

TEST(Matrix4x4Inverse, InverseTimesMatrixIsIdentity) {
    Matrix4x4 dense;
    const float values[16] = {2, -1, 0, 3, 1, 4, -2, 0.5f, 0, 3, 5, -1, 1, 0, -3, 2};
    // The values fill columns first, giving a bottom row of 3, 0.5, -1, 2. An inverse that assumed
    // a bottom row of 0, 0, 0, 1 would fail on it.
    for (int i = 0; i < 16; ++i) dense.m[i] = values[i];
    const Matrix4x4 cases[] = {
        Matrix4x4::identity(),
        Matrix4x4::trs(trsCases[2].pos, trsCases[2].rot, trsCases[2].scale),
        Matrix4x4::trs(trsCases[3].pos, trsCases[3].rot, trsCases[3].scale),
        Matrix4x4::perspective(60, 16.0f / 9.0f, 0.3f, 1000),
        Matrix4x4::orthographic(-8, 8, -4.5f, 4.5f, 0.1f, 50),
        Matrix4x4::lookAt({3, 4, -5}, {0, 1, 0}, Vector3::up()),
        dense,
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(testing::Message() << "case " << i);
        const Matrix4x4 inv = cases[i].inverse();
        EXPECT_TRUE(matricesNear(inv * cases[i], Matrix4x4::identity(), 1e-4f));
        // Checked from both sides, as a true inverse works in either order.
        EXPECT_TRUE(matricesNear(cases[i] * inv, Matrix4x4::identity(), 1e-4f));
    }
}

TEST(Matrix4x4Inverse, SingularMatrixGivesZeros) {
    // Scaling y by 0 flattens space and cannot be undone. The tolerance of 0 demands exact zeros
    // rather than huge or undefined numbers.
    EXPECT_TRUE(matricesNear(Matrix4x4::scale({1, 0, 1}).inverse(), Matrix4x4{}, 0));
}

TEST(Matrix4x4Projection, PerspectiveMapsFrustumOntoGlClipCube) {
    struct Case {
        float fov, aspect, zNear, zFar;
    };
    const Case cases[] = {{60, 16.0f / 9.0f, 0.1f, 100}, {90, 1, 1, 10}, {40, 0.5f, 0.3f, 1000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fov " << c.fov << " aspect " << c.aspect);
        const Matrix4x4 p = Matrix4x4::perspective(c.fov, c.aspect, c.zNear, c.zFar);
        // The height of the view's upper edge per unit of depth. With a field of view of 90 it is
        // 1, so at depth 10 the edge is 10 above the centre.
        const float halfHeight = std::tan(c.fov * mathf::deg2Rad / 2);
        // The camera looks along positive z, and depth runs from -1 at the near plane to 1 at the
        // far one.
        EXPECT_TRUE(vectorsNear(p.multiplyPoint({0, 0, c.zNear}), {0, 0, -1}, 1e-4f));
        EXPECT_TRUE(vectorsNear(p.multiplyPoint({0, 0, c.zFar}), {0, 0, 1}, 1e-4f));
        const float z = (c.zNear + c.zFar) / 3;  // any depth: the frustum edges map to the cube's sides
        EXPECT_TRUE(vectorsNear(p.multiplyPoint({halfHeight * c.aspect * z, -halfHeight * z, z}),
                                {1, -1, p.multiplyPoint({0, 0, z}).z}, 1e-4f));
        // Depth is not linear under perspective, so the midpoint is only required to fall strictly
        // between the planes.
        const float midDepth = p.multiplyPoint({0, 0, (c.zNear + c.zFar) / 2}).z;
        EXPECT_GT(midDepth, -1);
        EXPECT_LT(midDepth, 1);
    }
}

TEST(Matrix4x4Projection, OrthographicMapsBoxOntoGlClipCube) {
    // The x and y ranges are not centred on zero, so the offset terms are tested too. The box's
    // middle, (1, 1, 10.25), must land on the origin.
    const Matrix4x4 o = Matrix4x4::orthographic(-4, 6, -1, 3, 0.5f, 20);
    EXPECT_TRUE(vectorsNear(o.multiplyPoint({-4, -1, 0.5f}), {-1, -1, -1}));
    EXPECT_TRUE(vectorsNear(o.multiplyPoint({6, 3, 20}), {1, 1, 1}));
    EXPECT_TRUE(vectorsNear(o.multiplyPoint({1, 1, 10.25f}), {0, 0, 0}));
}

TEST(Matrix4x4LookAt, PlacesCameraAtEyeFacingTarget) {
    const Vector3 eye{3, 4, -5}, target{0, 1, 0};
    // The result places the camera in the world, taking camera space to world space; a view matrix
    // would be its inverse, as the last check uses it.
    const Matrix4x4 camera = Matrix4x4::lookAt(eye, target, Vector3::up());
    const float dist = Vector3::distance(eye, target);
    // The target lies straight ahead on the camera's z axis, at the distance from the eye, which
    // is the square root of 43 or about 6.56.
    EXPECT_TRUE(vectorsNear(camera.multiplyPoint({0, 0, dist}), target, 1e-4f));
    EXPECT_TRUE(vectorsNear(camera.multiplyPoint(Vector3::zero()), eye));
    // Rules out a camera that aims correctly but is upside down.
    EXPECT_GT(camera.multiplyVector(Vector3::up()).y, 0);
    EXPECT_NEAR(camera.multiplyVector(Vector3::right()).y, 0, 1e-5f);  // no roll
    EXPECT_TRUE(vectorsNear(camera.inverse().multiplyPoint(target), {0, 0, dist}, 1e-4f));
}

}  // namespace
}  // namespace engine
