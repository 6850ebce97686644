// The primitive shapes: their extents, their normals and how filters share them.
#include <algorithm>

#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "tests/engine/render/render_fixture.h"

namespace render_test {
namespace {

using engine::Primitive;
using engine::Vector3;

// `size` is what buildPrimitive is asked for and `expectedSize` is what the bounds must measure.
// They differ where a shape ignores a component or corrects it.
struct ShapeCase {
    Primitive shape;
    Vector3 size;
    Vector3 expectedSize;
};

TEST(Primitives, FillTheirSizeAndFaceOutwards) {
    // A sphere takes its diameter from x alone, and capsules and cylinders take diameter from x
    // and height from y. A capsule can't be lower than its two round ends, so {2, 1, 0} grows to a
    // height of 2. Planes span x and z, quads x and y.
    const ShapeCase cases[] = {
        {Primitive::Box, {2, 1, 4}, {2, 1, 4}},      {Primitive::Sphere, {3, 0, 0}, {3, 3, 3}},
        {Primitive::Capsule, {1, 3, 0}, {1, 3, 1}},  {Primitive::Capsule, {2, 1, 0}, {2, 2, 2}},
        {Primitive::Cylinder, {1, 2, 0}, {1, 2, 1}}, {Primitive::Plane, {10, 0, 6}, {10, 0, 6}},
        {Primitive::Quad, {2, 3, 0}, {2, 3, 0}},
    };
    for (const ShapeCase& c : cases) {
        const auto mesh = engine::buildPrimitive(c.shape, c.size);
        const Vector3 size = mesh->bounds().size();
        const std::string what = "shape " + std::to_string(static_cast<int>(c.shape));
        EXPECT_NEAR(size.x, c.expectedSize.x, 1e-4f) << what;
        EXPECT_NEAR(size.y, c.expectedSize.y, 1e-4f) << what;
        EXPECT_NEAR(size.z, c.expectedSize.z, 1e-4f) << what;
        ASSERT_GT(mesh->triangleCount(), 0u) << what;
        // Lighting needs normals that leave the surface; closed shapes have them leave the centre.
        if (c.shape == Primitive::Plane || c.shape == Primitive::Quad) continue;
        // A normal faces inwards when it points against the line from the centre to its vertex,
        // which makes the dot product negative. The small margin lets rounding pass.
        int inwards = 0;
        for (const engine::Vertex& v : mesh->vertices())
            if (Vector3::dot(v.normal, v.position - mesh->bounds().center) < -1e-4f) ++inwards;
        EXPECT_EQ(inwards, 0) << what;
    }
}

// The shadow pass leaves out the back faces of closed meshes only: one side of a plane, or
// of a box with a face missing, may be all a caster has.
TEST(Primitives, SolidsAreClosedAndSheetsAreNot) {
    const std::pair<Primitive, bool> cases[] = {
        {Primitive::Box, true},      {Primitive::Sphere, true}, {Primitive::Capsule, true},
        {Primitive::Cylinder, true}, {Primitive::Plane, false}, {Primitive::Quad, false},
    };
    for (const auto& [shape, closed] : cases)
        EXPECT_EQ(engine::buildPrimitive(shape, {1, 2, 1})->closed(), closed) << "shape " << static_cast<int>(shape);
    const auto box = engine::buildPrimitive(Primitive::Box, Vector3::one());
    std::vector<std::uint32_t> indices = box->indices();
    indices.resize(indices.size() - 3);  // one triangle short
    EXPECT_FALSE(engine::Mesh(box->vertices(), indices).closed());
    std::vector<std::uint32_t> inside = box->indices();
    std::swap(inside[1], inside[2]);  // one triangle turned inside out
    EXPECT_FALSE(engine::Mesh(box->vertices(), inside).closed());
}

// Far away a mesh is drawn with a simpler level of itself: each level must keep to the
// deviation it claims and stay a closed surface, or distant shadows and outlines break up.
TEST(Primitives, SimplerLevelsKeepWithinTheirDeviation) {
    const auto sphere = engine::buildPrimitive(Primitive::Sphere, {2, 0, 0});  // radius 1
    // How far inside the round surface a mesh's flat faces reach (at their centres).
    const auto deepest = [](const engine::Mesh& m) {
        float depth = 0;
        for (std::size_t t = 0; t < m.indices().size(); t += 3) {
            const Vector3 centre = (m.vertices()[m.indices()[t]].position + m.vertices()[m.indices()[t + 1]].position +
                                    m.vertices()[m.indices()[t + 2]].position) /
                                   3.0f;
            depth = std::max(depth, 1 - centre.magnitude());
        }
        return depth;
    };
    EXPECT_EQ(&sphere->withinError(0), sphere.get());
    const float own = deepest(*sphere);
    std::size_t previous = sphere->triangleCount();
    for (float tolerance : {0.02f, 0.05f, 0.1f, 0.3f}) {
        const engine::Mesh& level = sphere->withinError(tolerance);
        EXPECT_LE(level.triangleCount(), previous) << tolerance;
        previous = level.triangleCount();
        EXPECT_TRUE(level.closed()) << tolerance;
        for (const engine::Vertex& v : level.vertices()) EXPECT_NEAR(v.position.magnitude(), 1.0f, 1e-4f);
        EXPECT_LE(deepest(level), own + tolerance) << tolerance;
    }
    EXPECT_LT(sphere->withinError(0.3f).triangleCount(), sphere->triangleCount() / 4);
    const auto box = engine::buildPrimitive(Primitive::Box, Vector3::one());
    EXPECT_EQ(&box->withinError(100), box.get()) << "nothing simpler than a box";
}

// A level made by hand competes with the worked-out ones on triangles, within the deviation
// measured for it; one that would hole a closed surface is refused.
TEST(Primitives, AnAuthoredLevelIsDrawnWhereItsMeasuredDeviationAllows) {
    const auto round = engine::buildPrimitive(Primitive::Sphere, {2, 0, 0});  // radius 1
    engine::Mesh sphere(round->vertices(), round->indices());
    const auto cube = engine::buildPrimitive(Primitive::Box, Vector3::one() * 1.6f);  // its corners 0.39 out
    const auto wider = engine::buildPrimitive(Primitive::Sphere, {2.02f, 0, 0});      // as many triangles
    ASSERT_TRUE(sphere.addDetailLevel(cube));
    ASSERT_TRUE(sphere.addDetailLevel(wider));
    EXPECT_FALSE(sphere.addDetailLevel(engine::buildPrimitive(Primitive::Quad, {2, 2, 0})));
    EXPECT_EQ(&sphere.withinError(0.005f), &sphere);
    EXPECT_NE(&sphere.withinError(0.02f), wider.get()) << "no fewer triangles than the mesh itself";
    const engine::Mesh& worked = sphere.withinError(0.35f);
    EXPECT_NE(&worked, cube.get()) << "beyond the cube's deviation";
    EXPECT_LT(worked.triangleCount(), sphere.triangleCount() / 4);
    EXPECT_EQ(&sphere.withinError(0.45f), cube.get()) << "fewer triangles than any worked-out level";
    EXPECT_EQ(&sphere.withinError(100), cube.get()) << "the open quad was refused";
}

TEST_F(RenderFixture, FiltersWithTheSameShapeShareOneMesh) {
    engine::Object& a = mesh("A", {});
    engine::Object& b = mesh("B", {});
    auto* fa = a.getComponent<engine::MeshFilter>();
    auto* fb = b.getComponent<engine::MeshFilter>();
    EXPECT_EQ(fa->mesh(), fb->mesh());
    // Choosing another size gives this filter a different mesh and leaves the one that A uses as
    // it was.
    fb->setPrimitive(Primitive::Box, {2, 2, 2});
    EXPECT_NE(fa->mesh(), fb->mesh());
    EXPECT_NEAR(rendererOf(b).worldBounds().size().x, 2, 1e-5f);
    // The 2 x 2 x 2 box becomes 2 x 6 x 2 by the scale; turned 90 degrees about z, its bounds
    // measure 6 along x and 2 along y.
    b.transform().setLocalScale({1, 3, 1});
    b.transform().setEulerAngles({0, 0, 90});  // turned on its side: the tall axis lies along x
    EXPECT_NEAR(rendererOf(b).worldBounds().size().x, 6, 1e-4f);
    EXPECT_NEAR(rendererOf(b).worldBounds().size().y, 2, 1e-4f);
}

}  // namespace
}  // namespace render_test
