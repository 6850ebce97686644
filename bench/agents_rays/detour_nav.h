/*
 * Owns a Detour mesh and the query object that reads it, each released through Detour's own free
 * function. The scenario is held by reference, so it must outlive this object.
 */
#pragma once
#include <memory>
#include <optional>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "bench/agents_rays/level_geometry.h"
#include "bench/agents_rays/point3.h"
#include "bench/agents_rays/scenario.h"

namespace bench {

// A Detour mesh holding only the polygons reachable from the keep point, and its path queries.
class DetourNav {
public:
    explicit DetourNav(const Scenario& scenario);

    void bake(const TriangleMesh& level);
    std::optional<Point3> nearestPoint(Point3 point) const;
    bool findPath(Point3 from, Point3 to, std::vector<Point3>& corners);

private:
    struct Free {
        void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
        void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
    };

    dtPolyRef nearestPoly(Point3 point, const dtQueryFilter& filter, float* on_mesh) const;
    void dropIslands();

    const Scenario& scenario_;
    std::unique_ptr<dtNavMesh, Free> mesh_;
    // Declared after the mesh so that it is destroyed first: a Detour query keeps a raw pointer to
    // the mesh it was initialised with.
    std::unique_ptr<dtNavMeshQuery, Free> query_;
    dtQueryFilter walkable_;
    std::vector<dtPolyRef> corridor_;
    std::vector<float> straight_;
};

}  // namespace bench
