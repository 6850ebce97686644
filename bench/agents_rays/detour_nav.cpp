/*
 * Answers nearest-point and path queries on a Detour navigation mesh baked from the level's
 * triangles. bake builds the mesh and its query object, then clears the flags of polygons that
 * can't be reached from the scenario's keep point. Later queries share the walkable_ filter, which
 * skips those polygons. bake must succeed before any query, since they all go through query_.
 * findPath writes to member buffers, so calls on one object must not overlap.
 */
#include "bench/agents_rays/detour_nav.h"

#include <stdexcept>

#include "bench/agents_rays/recast_bake.h"

namespace bench {
namespace {

// Wide enough to reach the mesh from a target standing inside a box (half width plus agent radius).
constexpr float kSearchHalfExtents[3] = {4.0f, 4.0f, 4.0f};
constexpr int kMaxQueryNodes = 2048;
constexpr int kMaxCorridorPolys = 256;
// A corner takes three floats, so straight_ holds 3 * 256 = 768 of them.
constexpr int kMaxCorners = 256;

// A partial or truncated answer counts as a failed path.
bool complete(dtStatus status) {
    // Detour can report success with detail bits set, as when a path stops short of its goal, so
    // testing for success alone would let those through.
    return dtStatusSucceed(status) && !dtStatusDetail(status, DT_PARTIAL_RESULT) &&
           !dtStatusDetail(status, DT_OUT_OF_NODES) && !dtStatusDetail(status, DT_BUFFER_TOO_SMALL);
}

}  // namespace

DetourNav::DetourNav(const Scenario& scenario)
    : scenario_(scenario), corridor_(kMaxCorridorPolys), straight_(3 * kMaxCorners) {
    walkable_.setIncludeFlags(kNavWalkableFlag);
}

void DetourNav::bake(const TriangleMesh& level) {
    // Until release below, data owns the bytes, so a failed init still frees them.
    NavMeshData data = bakeNavMeshData(level, scenario_);
    std::unique_ptr<dtNavMesh, Free> mesh(dtAllocNavMesh());
    if (!mesh || dtStatusFailed(mesh->init(data.bytes.get(), data.size, DT_TILE_FREE_DATA)))
        throw std::runtime_error("navigation mesh init failed");
    data.bytes.release();  // the mesh frees it now
    std::unique_ptr<dtNavMeshQuery, Free> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), kMaxQueryNodes)))
        throw std::runtime_error("navigation query init failed");
    // Both objects are initialised before either member changes, so a failed init leaves the
    // previous pair in place. The query is replaced first because the old one points at the old
    // mesh.
    query_ = std::move(query);
    mesh_ = std::move(mesh);
    dropIslands();
}

// Returns 0 both when the query fails and when no polygon passing the filter lies within the
// search box. The point in on_mesh is meaningful only for a nonzero result.
dtPolyRef DetourNav::nearestPoly(Point3 point, const dtQueryFilter& filter, float* on_mesh) const {
    const float centre[3] = {point.x, point.y, point.z};
    dtPolyRef ref = 0;
    if (dtStatusFailed(query_->findNearestPoly(centre, kSearchHalfExtents, &filter, &ref, on_mesh))) return 0;
    return ref;
}

// Box tops and hollow box insides are walkable but unreachable; clearing their flag keeps
// every filtered query off them.
void DetourNav::dropIslands() {
    const Point3 keep{static_cast<float>(scenario_.number("nav_keep_x")), 0.0f,
                      static_cast<float>(scenario_.number("nav_keep_z"))};
    float unused[3];
    const dtPolyRef start = nearestPoly(keep, walkable_, unused);
    if (start == 0) throw std::runtime_error("no navigation mesh at the keep point");

    // The const cast selects the public getTile; the non-const overload is private to dtNavMesh.
    // Tile 0 is the whole mesh, because this form of init builds a single-tile mesh.
    const dtMeshTile* tile = static_cast<const dtNavMesh&>(*mesh_).getTile(0);
    const int poly_count = tile->header->polyCount;
    std::vector<bool> kept(static_cast<std::size_t>(poly_count), false);
    // Flood fill over polygon links from the keep point. A polygon is marked when pushed, not when
    // popped, so it enters the stack once even if several neighbours link to it.
    std::vector<dtPolyRef> open{start};
    kept[mesh_->decodePolyIdPoly(start)] = true;
    while (!open.empty()) {
        const dtPolyRef ref = open.back();
        open.pop_back();
        const dtPoly& poly = tile->polys[mesh_->decodePolyIdPoly(ref)];
        for (unsigned int link = poly.firstLink; link != DT_NULL_LINK; link = tile->links[link].next) {
            const dtPolyRef next = tile->links[link].ref;
            // A zero reference is an unused link and leads nowhere.
            if (next == 0 || kept[mesh_->decodePolyIdPoly(next)]) continue;
            kept[mesh_->decodePolyIdPoly(next)] = true;
            open.push_back(next);
        }
    }
    const dtPolyRef base = mesh_->getPolyRefBase(tile);
    // A polygon reference is the tile's base with the polygon index in its low bits. With flags 0
    // no include flag can match, so the filter rejects the polygon.
    for (int i = 0; i < poly_count; ++i)
        if (!kept[static_cast<std::size_t>(i)]) mesh_->setPolyFlags(base | static_cast<dtPolyRef>(i), 0);
}

std::optional<Point3> DetourNav::nearestPoint(Point3 point) const {
    float on_mesh[3];
    if (nearestPoly(point, walkable_, on_mesh) == 0) return std::nullopt;
    return Point3{on_mesh[0], on_mesh[1], on_mesh[2]};
}

// Works in two stages: a corridor of polygons first, then the corners of the straightest route
// inside it. Both ends are snapped to the mesh, so the corners start and finish at the snapped
// points rather than at from and to. Any failure returns false with corners empty.
bool DetourNav::findPath(Point3 from, Point3 to, std::vector<Point3>& corners) {
    corners.clear();
    float start[3];
    float goal[3];
    const dtPolyRef start_ref = nearestPoly(from, walkable_, start);
    const dtPolyRef goal_ref = nearestPoly(to, walkable_, goal);
    if (start_ref == 0 || goal_ref == 0) return false;

    int corridor_size = 0;
    const dtStatus status = query_->findPath(start_ref, goal_ref, start, goal, &walkable_, corridor_.data(),
                                             &corridor_size, kMaxCorridorPolys);
    if (!complete(status) || corridor_size == 0) return false;

    int corner_count = 0;
    const dtStatus straight = query_->findStraightPath(start, goal, corridor_.data(), corridor_size, straight_.data(),
                                                       nullptr, nullptr, &corner_count, kMaxCorners);
    if (!complete(straight) || corner_count == 0) return false;
    // Corners lie packed as x, y, z, so corner 2 is read from elements 6, 7 and 8.
    for (int i = 0; i < corner_count; ++i)
        corners.push_back({straight_[3 * i], straight_[3 * i + 1], straight_[3 * i + 2]});
    return true;
}

}  // namespace bench
