// The camera's conversions between world, viewport, screen points and rays.
#include "engine/core/screen.h"
#include "tests/engine/render/render_fixture.h"

namespace render_test {
namespace {

using engine::Vector2;
using engine::Vector3;

// The tolerance applies to each axis separately, not to the distance between the points.
void expectNear(const Vector3& a, const Vector3& b, float tolerance, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

struct Pose {
    Vector3 position;
    Vector3 euler;
    float fieldOfView;
    engine::ViewportRect rect;
};

class Projection : public RenderFixture {};

TEST_F(Projection, WorldScreenAndRayRoundTrips) {
    const Pose poses[] = {
        {{0, 0, 0}, {0, 0, 0}, 60, {}},
        {{3, 1.7f, -8}, {10, 35, 0}, 75, {}},
        {{-20, 5, 4}, {-30, 200, 15}, 40, {}},
        {{0, 2, 0}, {0, 90, 0}, 60, {0.5f, 0, 0.5f, 1}},  // the right half of a split screen
    };
    // Offsets along the camera's own axes, where z is the distance ahead. Each z is positive, so
    // the points lie in front of the camera in every pose.
    const Vector3 offsets[] = {{0, 0, 5}, {1, -0.5f, 3}, {-4, 2, 20}, {0.2f, 0.1f, 0.5f}};
    // One camera is moved through the poses, so a matrix left over from the previous pose would
    // show as an error.
    engine::Camera& cam = camera("Eye", {});
    for (const Pose& pose : poses) {
        cam.transform().setPosition(pose.position);
        cam.transform().setEulerAngles(pose.euler);
        cam.setFieldOfView(pose.fieldOfView);
        cam.setRect(pose.rect);
        for (const Vector3& offset : offsets) {
            // Turns the offset from camera axes into world axes and adds the camera's position.
            const Vector3 world = cam.transform().position() + cam.transform().rotation() * offset;
            const std::string what =
                "pose fov " + std::to_string(pose.fieldOfView) + " offset z " + std::to_string(offset.z);
            const Vector3 screen = cam.worldToScreenPoint(world);
            // The screen z is the depth ahead of the camera in world units, not a 0 to 1 value,
            // and screenToWorldPoint needs it to find the point again.
            EXPECT_NEAR(screen.z, offset.z, 1e-3f) << what;
            // The allowed error grows with depth, from 0.001 at z 0.5 to 0.04 at z 20.
            expectNear(cam.screenToWorldPoint(screen), world, 2e-3f * offset.z, what);
            const engine::Ray ray = cam.screenPointToRay({screen.x, screen.y});
            // Measured from the ray's origin, which is not the camera's position, so the direction
            // can be compared directly.
            const Vector3 toWorld = world - ray.origin;
            EXPECT_NEAR(Vector3::angle(ray.direction, toWorld), 0, 0.05f) << what;
            // A distance is not negative, so this acts as an upper limit: the ray starts no
            // farther from the camera than the point's depth.
            EXPECT_NEAR(Vector3::distance(ray.origin, cam.transform().position()), 0, offset.z)  // on the near plane
                << what;
        }
    }
}

TEST_F(Projection, ScreenPointsStartAtTheBottomLeft) {
    engine::Camera& cam = camera("Eye", {0, 0, 0});
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    struct Case {
        Vector3 world;
        Vector2 expected;  // pixels
    };
    // Half of a 60 degree view is 30 degrees, so at depth 10 the view reaches about 5.77 up and
    // down, and that times w / h to each side. The test sets no field of view and so relies on the
    // camera's default being 60.
    const float tan30 = std::tan(30 * engine::mathf::deg2Rad);
    const Case cases[] = {
        {{0, 0, 10}, {w / 2, h / 2}},
        {{0, 10 * tan30, 10}, {w / 2, h}},          // the top edge of a 60 degree view
        {{0, -10 * tan30, 10}, {w / 2, 0}},         // the bottom edge
        {{10 * tan30 * w / h, 0, 10}, {w, h / 2}},  // the right edge
    };
    for (const Case& c : cases) {
        const Vector3 s = cam.worldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.expected.x, 0.05f);
        EXPECT_NEAR(s.y, c.expected.y, 0.05f);
    }
    // Viewport coordinates run from 0 to 1 whatever the window size, so the top edge is at y 1.
    const Vector3 v = cam.worldToViewportPoint({0, 10 * tan30, 10});
    EXPECT_NEAR(v.y, 1, 1e-4f);

    // A pointer at the top left of the window is the screen's top left.
    EXPECT_EQ(engine::screenFromPointer({0, 0}), Vector2(0, h));
    // Only y is flipped, as the height minus the pointer's y: the bottom of the window gives 0,
    // and x stays 10.
    EXPECT_EQ(engine::screenFromPointer({10, h}), Vector2(10, 0));
}

TEST_F(Projection, RayThroughTheViewportCentreIsTheForwardAxis) {
    engine::Camera& cam = camera("Eye", {1, 2, 3});
    cam.transform().setEulerAngles({20, 45, 0});
    // A near plane of 0.5 gives a known start for the ray: along the central axis it lies exactly
    // 0.5 ahead of the camera.
    cam.setNearClipPlane(0.5f);
    const engine::Ray ray = cam.viewportPointToRay({0.5f, 0.5f});
    expectNear(ray.direction, cam.transform().forward(), 1e-5f, "direction");
    expectNear(ray.origin, cam.transform().position() + cam.transform().forward() * 0.5f, 1e-5f, "origin");
}

}  // namespace
}  // namespace render_test
