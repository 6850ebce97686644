/*
 * Checks the axis-aligned box and the ray against small hand-worked cases. Boxes are grown,
 * overlapped with others and asked about points, mostly from tables of inputs and answers. Corners
 * are whole numbers or simple fractions where results are compared exactly; the point along the
 * ray gets a tolerance.
 */
#include <gtest/gtest.h>

#include "engine/math/bounds.h"
#include "engine/math/ray.h"
#include "math_expect.h"

namespace engine {
namespace {

TEST(BoundsShape, EncapsulateGrowsToCoverPointsAndBoxes) {
    // Size is the full width, so this box runs from 0 to 2 on each axis.
    Bounds b = Bounds::fromCenterSize({1, 1, 1}, {2, 2, 2});
    b.encapsulate(Vector3{4, -1, 1});
    EXPECT_EQ(b.min(), Vector3(0, -1, 0));
    EXPECT_EQ(b.max(), Vector3(4, 2, 2));
    b.encapsulate(Vector3{2, 0, 1});  // already inside: no change
    EXPECT_EQ(b.min(), Vector3(0, -1, 0));
    EXPECT_EQ(b.max(), Vector3(4, 2, 2));
    // The added box lies apart from the current one, and the result covers the gap between them
    // too.
    b.encapsulate(Bounds::fromMinMax({-3, 0, 0}, {-2, 5, 1}));
    EXPECT_EQ(b.min(), Vector3(-3, -1, 0));
    EXPECT_EQ(b.max(), Vector3(4, 5, 2));
    EXPECT_EQ(b.size(), Vector3(7, 6, 2));
}

TEST(BoundsQueries, IntersectsContainsAndClosestPoint) {
    const Bounds box = Bounds::fromMinMax({0, 0, 0}, {2, 2, 2});
    struct OverlapCase {
        Bounds other;
        bool intersects;
    };
    // A gap on one axis is enough to separate boxes: the fourth row overlaps in x and y but starts
    // at z 2.1, past the face at 2.
    const OverlapCase overlaps[] = {
        {Bounds::fromMinMax({1, 1, 1}, {3, 3, 3}), true},
        {Bounds::fromMinMax({2, 0, 0}, {3, 1, 1}), true},  // touching faces
        {Bounds::fromMinMax({0.5f, 0.5f, 0.5f}, {1, 1, 1}), true},
        {Bounds::fromMinMax({0, 0, 2.1f}, {2, 2, 3}), false},
        {Bounds::fromMinMax({-3, 3, 0}, {-1, 4, 2}), false},
    };
    for (const OverlapCase& c : overlaps) {
        SCOPED_TRACE(testing::Message() << "other " << c.other.min() << " .. " << c.other.max());
        EXPECT_EQ(box.intersects(c.other), c.intersects);
        // Asked both ways round, since the answer must not depend on which box is the caller.
        EXPECT_EQ(c.other.intersects(box), c.intersects);
    }

    struct PointCase {
        Vector3 point, closest;
        bool inside;
    };
    // The closest point clamps each coordinate to the box, so (-1, 3, -2) becomes (0, 2, 0). A
    // point on the surface counts as inside and is its own closest point.
    const PointCase points[] = {
        {{1, 1, 1}, {1, 1, 1}, true},
        {{2, 0, 1}, {2, 0, 1}, true},
        {{5, 1, 1}, {2, 1, 1}, false},
        {{-1, 3, -2}, {0, 2, 0}, false},
    };
    for (const PointCase& c : points) {
        SCOPED_TRACE(testing::Message() << "point " << c.point);
        EXPECT_EQ(box.contains(c.point), c.inside);
        EXPECT_EQ(box.closestPoint(c.point), c.closest);
    }
}

TEST(RayPoint, DirectionIsNormalisedSoDistancesAreInWorldUnits) {
    // The direction has length 10, so without normalising, getPoint(3) would land at z 30 instead
    // of 3.
    const Ray ray({1, 0, 0}, {0, 0, 10});
    EXPECT_EQ(ray.direction, Vector3::forward());
    EXPECT_TRUE(vectorsNear(ray.getPoint(3), {1, 0, 3}));
}

}  // namespace
}  // namespace engine
