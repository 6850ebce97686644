#pragma once
// Private to engine_navigation: the only place outside .cpp files that sees Detour.
#include <memory>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/math/vector3.h"
#include "engine/navigation/navigation.h"

namespace engine {

inline const float* dtVec(const Vector3& v) { return &v.x; }
inline Vector3 fromDt(const float* v) { return {v[0], v[1], v[2]}; }

// One single-tile Detour mesh with a query object and the walkable filter.
class NavMesh {
public:
    // Far enough to reach the mesh from the middle of a box up to 7 m across (half of it plus the
    // agent radius) or from a little above the floor.
    static constexpr float kQueryHalfExtents[3] = {4.0f, 4.0f, 4.0f};

    // False when Detour refuses the bytes (a damaged cache file).
    bool load(std::vector<unsigned char> data);

    dtNavMesh* mesh() const { return mesh_.get(); }
    dtNavMeshQuery* query() const { return query_.get(); }
    const dtQueryFilter& filter() const { return filter_; }
    int polygonCount() const;

    // 0 when no walkable polygon lies within the box of `halfExtents` around `point`.
    dtPolyRef nearestPoly(const Vector3& point, const float* halfExtents, Vector3& onMesh) const;
    // Clears the walkable flag of every polygon not reachable from the seed; false if the seed is off the mesh.
    bool keepConnectedTo(const Vector3& seed);

    bool samplePosition(const Vector3& point, float maxDistance, NavHit& hit) const;
    bool calculatePath(const Vector3& from, const Vector3& to, NavPath& path) const;
    bool raycast(const Vector3& from, const Vector3& to, NavHit& hit) const;

private:
    struct Free {
        void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
        void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
    };

    const dtMeshTile& tile() const;

    std::vector<unsigned char> data_;  // Detour points into it: declared first, freed last
    std::unique_ptr<dtNavMesh, Free> mesh_;
    std::unique_ptr<dtNavMeshQuery, Free> query_;
    dtQueryFilter filter_;
};

}  // namespace engine
