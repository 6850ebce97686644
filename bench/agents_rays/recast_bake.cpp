/*
 * Turns level triangles into Detour mesh data through Recast's pipeline: voxels, filtered walkable
 * surface, regions, contours, polygons, then a detail mesh for heights. recastConfig sets the
 * voxel units, walkableField covers the steps up to regions, and bakeNavMeshData does the rest and
 * packs the result. Each stage reads the output of the one before, so the order is fixed.
 * Intermediate results are held by owning pointers and freed on return or when a stage throws.
 */
#include "bench/agents_rays/recast_bake.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

namespace bench {
namespace {

// One deleter with an overload per Recast type, as each type has its own free function.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// Recast and Detour report failure by returning false; this turns that into an exception naming
// the stage. Callers also pass the allocation result, so a null pointer fails before it is
// dereferenced.
void require(bool ok, const char* stage) {
    if (!ok) throw std::runtime_error(std::string("navigation bake failed: ") + stage);
}

// Converts the world-unit settings to voxel units the way the scenario's values are meant.
rcConfig recastConfig(const Scenario& s, const TriangleMesh& level) {
    rcConfig cfg{};
    cfg.cs = static_cast<float>(s.number("nav_cell_size"));
    cfg.ch = static_cast<float>(s.number("nav_cell_height"));
    cfg.walkableSlopeAngle = static_cast<float>(s.number("nav_agent_max_slope"));
    // Height and radius round up and climb rounds down, so voxel rounding never makes the agent
    // smaller or more able than asked. With 0.25 m cells, a height of 1.8 is 7.2 and becomes 8,
    // while a climb of 0.4 is 1.6 and becomes 1.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.number("nav_agent_height") / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.number("nav_agent_max_climb") / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.number("nav_agent_radius") / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.number("nav_edge_max_length") / cfg.cs);
    cfg.maxSimplificationError = static_cast<float>(s.number("nav_edge_max_error"));
    // The setting is the side of a square in cells, whereas Recast wants an area: 8 becomes 64
    // cells.
    cfg.minRegionArea = static_cast<int>(std::pow(s.number("nav_region_min_size"), 2));
    cfg.mergeRegionArea = static_cast<int>(std::pow(s.number("nav_region_merge_size"), 2));
    cfg.maxVertsPerPoly = s.integer("nav_verts_per_poly");
    const double sample_distance = s.number("nav_detail_sample_distance");
    // The distance is given in cells: 6 with 0.25 m cells samples every 1.5 m. Below 0.9 it
    // becomes 0, which turns off height sampling.
    cfg.detailSampleDist = sample_distance < 0.9 ? 0.0f : static_cast<float>(sample_distance) * cfg.cs;
    cfg.detailSampleMaxError = static_cast<float>(s.number("nav_detail_sample_max_error")) * cfg.ch;
    // The grid size is derived from the bounds, so they must be computed first.
    rcCalcBounds(level.vertices.data(), static_cast<int>(level.vertices.size() / 3), cfg.bmin, cfg.bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

RecastPtr<rcCompactHeightfield> walkableField(rcContext& ctx, const rcConfig& cfg, const TriangleMesh& level) {
    const float* verts = level.vertices.data();
    const int vert_count = static_cast<int>(level.vertices.size() / 3);
    const int tri_count = static_cast<int>(level.indices.size() / 3);

    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    require(solid && rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch),
            "heightfield");
    // Zero is Recast's unwalkable area; the next call marks only triangles that are not too steep.
    std::vector<unsigned char> areas(static_cast<std::size_t>(tri_count), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, vert_count, level.indices.data(), tri_count,
                            areas.data());
    require(rcRasterizeTriangles(&ctx, verts, vert_count, level.indices.data(), areas.data(), tri_count, *solid,
                                 cfg.walkableClimb),
            "rasterise");
    // This filter may mark low obstacles walkable again, so it has to precede the ledge filter,
    // whose result it would otherwise override.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> field(rcAllocCompactHeightfield());
    require(field && rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *field),
            "compact heightfield");
    // Shrinks the surface by the agent's radius, so a path for the agent's centre keeps its body
    // clear of walls. It must come before the distance field, which the region builder then reads.
    require(rcErodeWalkableArea(&ctx, cfg.walkableRadius, *field), "erode");
    require(rcBuildDistanceField(&ctx, *field), "distance field");
    // The border size is 0 because the whole level is a single tile with no neighbours to overlap.
    require(rcBuildRegions(&ctx, *field, 0, cfg.minRegionArea, cfg.mergeRegionArea), "regions");
    return field;
}

}  // namespace

void NavMeshData::Free::operator()(unsigned char* data) const { dtFree(data); }

NavMeshData bakeNavMeshData(const TriangleMesh& level, const Scenario& s) {
    // False switches off Recast's logging and timers.
    rcContext ctx(false);
    const rcConfig cfg = recastConfig(s, level);
    const RecastPtr<rcCompactHeightfield> field = walkableField(ctx, cfg, level);

    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    require(contours && rcBuildContours(&ctx, *field, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours),
            "contours");
    RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
    require(polys && rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys), "polygons");
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    require(
        detail && rcBuildPolyMeshDetail(&ctx, *polys, *field, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail),
        "detail mesh");
    // Recast leaves polygon flags at zero, and a Detour query filter passes only polygons that
    // share a flag with it, so without this step no path could be found.
    for (int i = 0; i < polys->npolys; ++i)
        polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kNavWalkableFlag : 0;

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
    // Detour wants these in world units, so they come from the scenario and not from the voxel
    // counts in cfg.
    params.walkableHeight = static_cast<float>(s.number("nav_agent_height"));
    params.walkableRadius = static_cast<float>(s.number("nav_agent_radius"));
    params.walkableClimb = static_cast<float>(s.number("nav_agent_max_climb"));
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    // The bounding volume tree lets Detour find polygons near a point without testing each one.
    params.buildBvTree = true;

    unsigned char* bytes = nullptr;
    int size = 0;
    // Copies the arrays into one block, so the Recast meshes may be freed on return. It also fails
    // for a level that produced no polygon vertices.
    require(dtCreateNavMeshData(&params, &bytes, &size), "detour data");
    return {std::unique_ptr<unsigned char, NavMeshData::Free>(bytes), size};
}

}  // namespace bench
