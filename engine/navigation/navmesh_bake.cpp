/*
 * Turns level triangles into the bytes of a single Detour navigation mesh tile. bakeNavMeshData
 * converts the settings to voxel units, lets walkableField rasterise, filter, erode and divide the
 * geometry into regions, then traces contours, polygons and a detail mesh and packs them for
 * Detour. Every stage reads what an earlier one made, so the order is fixed. A failed stage throws
 * through require, and the Recast objects made so far are freed by their RecastPtr owners as the
 * stack unwinds.
 */
#include "engine/navigation/navmesh_bake.h"

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include "engine/navigation/internal/nav_flags.h"

namespace engine {
namespace {

// Recast objects must go back through their own free functions, not delete; the overloads let one
// deleter type serve every RecastPtr.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// Recast reports failure by return value; this turns it into an exception that names the stage.
void require(bool ok, const char* stage) {
    if (!ok) throw std::runtime_error(std::string("navigation mesh build failed: ") + stage);
}

// Cells on a side of the one heightfield: 2.4 km at the usual 0.3 m cells.
constexpr float kMaxGridSide = 8192;

// Vector3 is three packed floats, which is the layout Recast reads.
const float* flatVertices(const NavGeometry& g) { return &g.vertices.front().x; }
static_assert(sizeof(Vector3) == 3 * sizeof(float));

// World-unit settings to voxel units, rounding so the agent never fits where it should not.
rcConfig recastConfig(const NavBuildSettings& s, const NavGeometry& g) {
    // Zeroed so that borderSize stays 0, in line with the border of 0 passed to rcBuildRegions.
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius round up, climb rounds down. With cells 0.25 high, a height of 1.9 is 7.6
    // cells and becomes 8, while a climb of 0.9 is 3.6 cells and becomes 3.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = s.edgeMaxError;
    // The settings give a region's side in cells, but Recast compares cell counts: a side of 8
    // becomes an area of 64.
    cfg.minRegionArea = s.regionMinSize * s.regionMinSize;
    cfg.mergeRegionArea = s.regionMergeSize * s.regionMergeSize;
    cfg.maxVertsPerPoly = s.vertsPerPoly;
    // The setting counts in cells: 6 with 0.3 cells samples every 1.8 units. Below 0.9 it becomes
    // 0, which turns the extra height sampling off.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : s.detailSampleDistance * cfg.cs;
    cfg.detailSampleMaxError = s.detailSampleMaxError * cfg.ch;
    // flatVertices takes front(), so the vertex list must not be empty by now; bakeNavMeshData
    // returns before this for empty geometry.
    rcCalcBounds(flatVertices(g), static_cast<int>(g.vertices.size()), cfg.bmin, cfg.bmax);
    // Checked in floats: a grid past this would overflow the sizes or no memory would hold it.
    require((cfg.bmax[0] - cfg.bmin[0]) / cfg.cs <= kMaxGridSide && (cfg.bmax[2] - cfg.bmin[2]) / cfg.cs <= kMaxGridSide,
            "level geometry wider than one grid holds");
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

// The solid heightfield lives only inside this function; the compact one built from it is what the
// later stages need, and the caller owns it.
RecastPtr<rcCompactHeightfield> walkableField(rcContext& ctx, const rcConfig& cfg, const NavGeometry& g) {
    const float* verts = flatVertices(g);
    const int vertCount = static_cast<int>(g.vertices.size());
    const int triCount = static_cast<int>(g.indices.size() / 3);

    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    require(solid && rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch),
            "heightfield");
    // Triangles start as unwalkable, and the marking below raises only those within the slope
    // limit.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, vertCount, g.indices.data(), triCount, areas.data());
    // Comes after the slope marking so that it overrides it. These triangles are still rasterised,
    // so they block space without offering ground; indices out of range are skipped.
    for (int t : g.unwalkableTriangles)
        if (t >= 0 && t < triCount) areas[static_cast<std::size_t>(t)] = RC_NULL_AREA;
    require(rcRasterizeTriangles(&ctx, verts, vertCount, g.indices.data(), areas.data(), triCount, *solid,
                                 cfg.walkableClimb),
            "rasterise");
    // This filter can make a span walkable when it is within climb of a walkable one beneath it.
    // The next two only take walkability away, so they run afterwards and have the last word.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> field(rcAllocCompactHeightfield());
    require(field && rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *field),
            "compact heightfield");
    // Shrinks the area by the agent's radius so that its centre can follow the mesh edge without
    // the body entering a wall. The regions must be built from the shrunken area.
    require(rcErodeWalkableArea(&ctx, cfg.walkableRadius, *field), "erode");
    // rcBuildRegions grows its regions from this distance field, so it has to exist first.
    require(rcBuildDistanceField(&ctx, *field), "distance field");
    require(rcBuildRegions(&ctx, *field, 0, cfg.minRegionArea, cfg.mergeRegionArea), "regions");
    return field;
}

}  // namespace

std::vector<unsigned char> bakeNavMeshData(const NavGeometry& geometry, const NavBuildSettings& s) {
    if (geometry.empty()) return {};
    // Recast's own logging and timers are off; failures surface through require.
    rcContext ctx(false);
    const rcConfig cfg = recastConfig(s, geometry);
    const RecastPtr<rcCompactHeightfield> field = walkableField(ctx, cfg, geometry);

    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    require(contours && rcBuildContours(&ctx, *field, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours),
            "contours");
    RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
    require(polys && rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys), "polygons");
    // No walkable ground is a valid outcome, not an error. It must return here because
    // dtCreateNavMeshData fails on a mesh without polygons.
    if (polys->npolys == 0) return {};
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    require(
        detail && rcBuildPolyMeshDetail(&ctx, *polys, *field, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail),
        "detail mesh");
    // Recast leaves the flags for the caller to fill. Detour's default filter passes a polygon
    // only when its flags share a bit with the include mask, so 0 keeps it out of every path.
    for (int i = 0; i < polys->npolys; ++i)
        polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? navflags::kWalkable : 0;

    dtNavMeshCreateParams params{};
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour takes these in world units, so they come from the settings and not from the rounded
    // cell counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    // Detour allocates this buffer with its own allocator, so the bytes are copied out and the
    // original goes back through dtFree.
    unsigned char* bytes = nullptr;
    int size = 0;
    require(dtCreateNavMeshData(&params, &bytes, &size), "detour data");
    std::vector<unsigned char> data(bytes, bytes + size);
    dtFree(bytes);
    return data;
}

}  // namespace engine
