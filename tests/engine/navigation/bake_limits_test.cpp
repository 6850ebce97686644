// Level geometry wider than one heightfield holds fails the bake with its reason instead of
// overflowing the grid's sizes or asking for memory no machine has.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/math/matrix4x4.h"
#include "engine/navigation/nav_build_settings.h"
#include "engine/navigation/nav_geometry.h"
#include "engine/navigation/navmesh_bake.h"

namespace {

TEST(BakeLimits, GeometryBeyondOneGridIsRefusedAndALevelStillBakes) {
    const engine::NavBuildSettings settings;
    engine::NavGeometry level;
    level.addBox(engine::Matrix4x4::translate({0, -0.5f, 0}), {100, 1, 100});
    EXPECT_FALSE(engine::bakeNavMeshData(level, settings).empty());

    for (const engine::Vector3& far : {engine::Vector3{1e9f, 0, 0}, engine::Vector3{0, 0, -3000}}) {
        engine::NavGeometry stretched = level;
        stretched.addBox(engine::Matrix4x4::translate(far), {1, 1, 1});
        EXPECT_THROW(engine::bakeNavMeshData(stretched, settings), std::runtime_error) << far.x << " " << far.z;
    }
}

}  // namespace
