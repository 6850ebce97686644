/*
 * Builds the level from physics colliders and checks which of them end up as obstacles in the
 * navigation mesh. Each case varies the wall's shape, trigger flag, layer or body, then asks for a
 * path from one side to the other. The answer shows in the route: a wall that counts forces a
 * detour around its end, and one that is ignored leaves a straight line. The layer mask and the
 * colliders must be in place before sceneLoaded(), which builds the mesh.
 */
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/navigation/nav_geometry.h"
#include "engine/navigation/navigation.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "tests/engine/navigation/navigation_fixture.h"

namespace nav_test {
namespace {

using engine::Vector3;

enum class Shape { Box, Capsule, Mesh };

// The defaults describe a plain solid wall that blocks, so a case spells out fields only up to the
// last one it changes. The values are positional, and the order of the fields matters to the table
// below.
struct WallCase {
    const char* name;
    Shape shape;
    bool trigger = false;
    int layer = 0;
    bool excludeLayer = false;  // the navigation world leaves the wall's layer out
    bool rigidbody = false;
    bool blocks = true;
};

constexpr int kWallLayer = 8;

// The level of the other tests built from physics colliders alone: no NavMeshSource anywhere.
class ColliderLevelTest : public NavigationTest, public ::testing::WithParamInterface<WallCase> {
protected:
    engine::Object& staticBox(const std::string& name, const Vector3& centre, const Vector3& size) {
        engine::Object& o = w.create(name);
        o.transform().setPosition(centre);
        o.addComponent<engine::BoxCollider>()->setSize(size);
        return o;
    }

    // Places the wall at the shared centre and size, so insideWall() applies to these shapes too.
    // Every shape sets `collider`, which the trigger flag is then applied to.
    engine::Object& wall(const WallCase& c) {
        engine::Object& o = w.create("Wall");
        o.transform().setPosition(kWallCentre);
        o.setLayer(c.layer);
        engine::Collider* collider = nullptr;
        switch (c.shape) {
            case Shape::Box: {
                auto* box = o.addComponent<engine::BoxCollider>();
                box->setSize(kWallSize);
                collider = box;
                break;
            }
            case Shape::Capsule: {  // lying along z, as tall and as long as the box wall
                auto* capsule = o.addComponent<engine::CapsuleCollider>();
                capsule->setDirection(2);
                // The radius is 1.5 and the centre is at y = 1.5, so the capsule just touches the
                // floor, and its height of 12 makes it reach from z = -6 to 6.
                capsule->setRadius(kWallSize.y / 2);
                capsule->setHeight(kWallSize.z);
                collider = capsule;
                break;
            }
            case Shape::Mesh: {
                engine::NavGeometry box;
                // The vertices are made around the origin because the object's transform already
                // supplies the position.
                box.addBox(engine::Matrix4x4::identity(), kWallSize);
                auto* mesh = o.addComponent<engine::MeshCollider>();
                mesh->setMesh(box.vertices, box.indices);
                collider = mesh;
                break;
            }
        }
        collider->setIsTrigger(c.trigger);
        // A kinematic body is not moved by gravity or forces, so the wall stays where it was
        // placed.
        if (c.rigidbody) o.addComponent<engine::Rigidbody>()->setIsKinematic(true);
        return o;
    }

    // Constructed after the base fixture's world and navigation service, and destroyed before
    // them.
    engine::PhysicsWorld physics{w.world()};
};

// Sums the straight segments between corners; a path with fewer than two corners has length 0.
float pathLength(const engine::NavPath& path) {
    float total = 0.0f;
    for (std::size_t i = 1; i < path.corners.size(); ++i)
        total += Vector3::distance(path.corners[i - 1], path.corners[i]);
    return total;
}

TEST_P(ColliderLevelTest, staticSolidCollidersShapeTheMesh) {
    const WallCase& c = GetParam();
    // The mask has every bit set except bit 8, so only the wall's layer is left out and the floor
    // is still used.
    if (c.excludeLayer) nav->setIncludedLayers(~(1u << kWallLayer));
    staticBox("Floor", {0, -0.5f, 0}, {20, 1, 20});
    wall(c);
    sceneLoaded();
    ASSERT_TRUE(nav->hasMesh());

    engine::NavPath path;
    ASSERT_TRUE(engine::Navigation::calculatePath({-5, 0, 0}, {5, 0, 0}, path));
    bool aroundTheEnd = false;
    for (const Vector3& corner : path.corners) {
        // An ignored wall may have corners inside its outline, so this matters only when it
        // blocks.
        EXPECT_FALSE(c.blocks && insideWall(corner)) << corner.x << ", " << corner.z;
        aroundTheEnd |= std::fabs(corner.z) > kWallSize.z / 2;
    }
    if (c.blocks) {
        EXPECT_TRUE(aroundTheEnd);
        // Around the box wall's end the way is about 7.5 + 1 + 7.5 = 16 m, against 10 m straight
        // across. The limits of 14 and 10.5 lie between the two and leave room for the mesh's
        // coarse edges.
        EXPECT_GT(pathLength(path), 14.0f);
    } else {
        EXPECT_LT(pathLength(path), 10.5f);
    }
}

// A body takes the box wall out of the level but not the mesh wall, which is why that pair differs
// only in shape and expected result.
INSTANTIATE_TEST_SUITE_P(
    Cases, ColliderLevelTest,
    ::testing::Values(WallCase{"boxWall", Shape::Box}, WallCase{"capsuleWall", Shape::Capsule},
                      WallCase{"meshWall", Shape::Mesh},
                      WallCase{"wallOnAnotherLayerByDefault", Shape::Box, false, kWallLayer},
                      WallCase{"triggerWall", Shape::Box, true, 0, false, false, false},
                      WallCase{"wallOnAnExcludedLayer", Shape::Box, false, kWallLayer, true, false, false},
                      WallCase{"wallWithABody", Shape::Box, false, 0, false, true, false},
                      WallCase{"meshWallWithABodyIsStillLevel", Shape::Mesh, false, 0, false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace nav_test
