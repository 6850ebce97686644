// The primitive shapes: their extents, their normals and how filters share them.
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "tests/engine/render/render_fixture.h"

namespace render_test {
namespace {

using engine::Primitive;
using engine::Vector3;

struct ShapeCase {
    Primitive shape;
    Vector3 size;
    Vector3 expectedSize;
};

TEST(Primitives, FillTheirSizeAndFaceOutwards) {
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

TEST_F(RenderFixture, FiltersWithTheSameShapeShareOneMesh) {
    engine::Object& a = mesh("A", {});
    engine::Object& b = mesh("B", {});
    auto* fa = a.getComponent<engine::MeshFilter>();
    auto* fb = b.getComponent<engine::MeshFilter>();
    EXPECT_EQ(fa->mesh(), fb->mesh());
    fb->setPrimitive(Primitive::Box, {2, 2, 2});
    EXPECT_NE(fa->mesh(), fb->mesh());
    EXPECT_NEAR(rendererOf(b).worldBounds().size().x, 2, 1e-5f);
    b.transform().setLocalScale({1, 3, 1});
    b.transform().setEulerAngles({0, 0, 90});  // turned on its side: the tall axis lies along x
    EXPECT_NEAR(rendererOf(b).worldBounds().size().x, 6, 1e-4f);
    EXPECT_NEAR(rendererOf(b).worldBounds().size().y, 2, 1e-4f);
}

}  // namespace
}  // namespace render_test
