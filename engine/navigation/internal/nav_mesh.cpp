/*
 * Loads a one-tile Detour mesh from bytes and answers position, path and ray queries on it. load
 * comes first; keepConnectedTo may then clear the flags of unreachable polygons, and since filter_
 * reads those flags, later queries skip them. The public queries all start by snapping their
 * points through nearestPoly, whose 0 result also covers a mesh that was never loaded.
 */
#include "engine/navigation/internal/nav_mesh.h"

#include <cmath>

#include "engine/navigation/internal/nav_flags.h"

namespace engine {
namespace {

constexpr int kMaxQueryNodes = 2048;
constexpr int kMaxPathPolys = 512;
// A path with more corners than this is cut short and reported as Partial.
constexpr int kMaxCorners = 256;

}  // namespace

bool NavMesh::load(std::vector<unsigned char> data) {
    data_ = std::move(data);
    mesh_.reset(dtAllocNavMesh());
    query_.reset(dtAllocNavMeshQuery());
    // No DT_TILE_FREE_DATA: data_ owns the bytes.
    if (!mesh_ || !query_ || data_.empty() ||
        dtStatusFailed(mesh_->init(data_.data(), static_cast<int>(data_.size()), 0)) ||
        dtStatusFailed(query_->init(mesh_.get(), kMaxQueryNodes))) {
        // The query refers to the mesh, so it goes first. Emptying all three members leaves the
        // unloaded state that polygonCount and nearestPoly test for.
        query_.reset();
        mesh_.reset();
        data_.clear();
        return false;
    }
    filter_.setIncludeFlags(navflags::kWalkable);
    filter_.setExcludeFlags(0);
    return true;
}

// Callers check mesh_ first, as it is dereferenced here. The cast selects the public const
// overload of getTile; Detour keeps the non-const one private.
const dtMeshTile& NavMesh::tile() const { return *static_cast<const dtNavMesh&>(*mesh_).getTile(0); }

int NavMesh::polygonCount() const { return mesh_ ? tile().header->polyCount : 0; }

dtPolyRef NavMesh::nearestPoly(const Vector3& point, const float* halfExtents, Vector3& onMesh) const {
    if (!query_) return 0;
    dtPolyRef ref = 0;
    float nearest[3];
    // Detour reports success with a zero ref when the box holds no match, so both are tested.
    // onMesh is written only on success.
    if (dtStatusFailed(query_->findNearestPoly(dtVec(point), halfExtents, &filter_, &ref, nearest)) || ref == 0)
        return 0;
    onMesh = fromDt(nearest);
    return ref;
}

// Box tops and the insides of hollow shapes are walkable but unreachable; a seed on the main
// floor clears them so agents and paths never pick them.
bool NavMesh::keepConnectedTo(const Vector3& seed) {
    if (!mesh_) return false;
    const dtMeshTile& t = tile();
    const dtPolyRef base = mesh_->getPolyRefBase(&t);
    const int count = t.header->polyCount;
    // Undo any earlier pruning before looking up the seed: nearestPoly filters by these flags, so
    // a new seed in a previously cleared area would otherwise not be found. If the seed still
    // misses, every ground polygon stays walkable.
    for (int i = 0; i < count; ++i)
        if (t.polys[i].getType() == DT_POLYTYPE_GROUND)
            mesh_->setPolyFlags(base | static_cast<dtPolyRef>(i), navflags::kWalkable);
    Vector3 unused;
    const dtPolyRef start = nearestPoly(seed, kQueryHalfExtents, unused);
    if (start == 0) return false;

    // Flood fill over polygon links. Indices within the tile are enough to identify polygons
    // because the mesh has a single tile.
    std::vector<bool> kept(static_cast<std::size_t>(count), false);
    std::vector<dtPolyRef> open{start};
    kept[mesh_->decodePolyIdPoly(start)] = true;
    while (!open.empty()) {
        const dtPoly& poly = t.polys[mesh_->decodePolyIdPoly(open.back())];
        open.pop_back();
        for (unsigned int link = poly.firstLink; link != DT_NULL_LINK; link = t.links[link].next) {
            const dtPolyRef next = t.links[link].ref;
            if (next == 0 || kept[mesh_->decodePolyIdPoly(next)]) continue;
            // Marked when pushed, not when popped, so a polygon with several neighbours enters the
            // list once.
            kept[mesh_->decodePolyIdPoly(next)] = true;
            open.push_back(next);
        }
    }
    for (int i = 0; i < count; ++i)
        if (!kept[static_cast<std::size_t>(i)]) mesh_->setPolyFlags(base | static_cast<dtPolyRef>(i), 0);
    return true;
}

bool NavMesh::samplePosition(const Vector3& point, float maxDistance, NavHit& hit) const {
    hit = {};
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    Vector3 onMesh;
    if (maxDistance <= 0.0f || nearestPoly(point, extents, onMesh) == 0) return false;
    const float distance = Vector3::distance(point, onMesh);
    // The search box is a cube, whose corners lie beyond maxDistance: with 2, a point 1.5 off in
    // both x and z is inside the box but about 2.12 away.
    if (distance > maxDistance) return false;
    hit = {onMesh, Vector3::up(), distance, true};
    return true;
}

bool NavMesh::calculatePath(const Vector3& from, const Vector3& to, NavPath& path) const {
    path.clear();
    Vector3 start, goal;
    const dtPolyRef startRef = nearestPoly(from, kQueryHalfExtents, start);
    const dtPolyRef goalRef = nearestPoly(to, kQueryHalfExtents, goal);
    if (startRef == 0 || goalRef == 0) return false;

    dtPolyRef polys[kMaxPathPolys];
    int polyCount = 0;
    const dtStatus status =
        query_->findPath(startRef, goalRef, dtVec(start), dtVec(goal), &filter_, polys, &polyCount, kMaxPathPolys);
    if (dtStatusFailed(status) || polyCount == 0) return false;
    // A partial corridor ends on the polygon nearest the goal; aim at the nearest point on it.
    const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || dtStatusDetail(status, DT_OUT_OF_NODES) ||
                         dtStatusDetail(status, DT_BUFFER_TOO_SMALL);
    // If the corridor already ends on the goal's polygon, the exact goal is kept, though the
    // status still becomes Partial.
    if (partial && polys[polyCount - 1] != goalRef) {
        float closest[3];
        query_->closestPointOnPoly(polys[polyCount - 1], dtVec(goal), closest, nullptr);
        goal = fromDt(closest);
    }
    float corners[3 * kMaxCorners];
    int cornerCount = 0;
    const dtStatus straight = query_->findStraightPath(dtVec(start), dtVec(goal), polys, polyCount, corners, nullptr,
                                                       nullptr, &cornerCount, kMaxCorners);
    if (dtStatusFailed(straight) || cornerCount == 0) return false;
    path.corners.reserve(static_cast<std::size_t>(cornerCount));
    // corners is a flat array of x, y, z triples, so corner i starts at 3 * i.
    for (int i = 0; i < cornerCount; ++i) path.corners.push_back(fromDt(&corners[3 * i]));
    path.status =
        partial || dtStatusDetail(straight, DT_BUFFER_TOO_SMALL) ? NavPathStatus::Partial : NavPathStatus::Complete;
    // A partial path returns false too, but with its corners filled in; check path.status to tell
    // it from having no path.
    return path.status == NavPathStatus::Complete;
}

bool NavMesh::raycast(const Vector3& from, const Vector3& to, NavHit& hit) const {
    hit = {};
    Vector3 start;
    const dtPolyRef startRef = nearestPoly(from, kQueryHalfExtents, start);
    // False means "not blocked" to the caller, and it is also returned when the start is off the
    // mesh or the query fails.
    if (startRef == 0) return false;
    float t = 0.0f;
    float normal[3] = {0, 0, 0};
    dtPolyRef visited[kMaxPathPolys];
    int visitedCount = 0;
    if (dtStatusFailed(query_->raycast(startRef, dtVec(start), dtVec(to), &filter_, &t, normal, visited, &visitedCount,
                                       kMaxPathPolys)))
        return false;
    const bool blocked = t <= 1.0f;  // Detour reports FLT_MAX when the ray reaches `to`
    // t is a fraction of the whole ray: 0.25 on an 8 m ray ends 2 m from start.
    Vector3 end = blocked ? Vector3::lerpUnclamped(start, to, t) : to;
    // The ray runs in the mesh plane; put the end point back on the surface.
    if (visitedCount > 0) query_->getPolyHeight(visited[visitedCount - 1], dtVec(end), &end.y);
    // Distance runs from the snapped start, not from `from`, and is taken after the height
    // correction.
    hit = {end, fromDt(normal), Vector3::distance(start, end), blocked};
    return blocked;
}

}  // namespace engine
