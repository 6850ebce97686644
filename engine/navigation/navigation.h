#pragma once
#include <vector>

#include "engine/math/vector3.h"

namespace engine {

struct NavHit {
    Vector3 position;
    Vector3 normal;  // raycast: the wall's normal in the mesh plane
    float distance = 0.0f;
    bool hit = false;
};

enum class NavPathStatus { Complete, Partial, Invalid };

struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    std::vector<Vector3> corners;  // start first; the goal (or the nearest reachable point) last

    // Keeps the corners' storage, so a path asked for again and again allocates once.
    void clear() {
        status = NavPathStatus::Invalid;
        corners.clear();
    }
};

// The current world's navigation queries. With no NavigationWorld or no mesh, every query fails.
struct Navigation {
    // The nearest point on the mesh within maxDistance of `point`.
    static bool samplePosition(const Vector3& point, float maxDistance, NavHit& hit);
    // False unless the path is complete; `path` tells partial from invalid.
    static bool calculatePath(const Vector3& from, const Vector3& to, NavPath& path);
    // Walks the mesh surface from `from` toward `to`; true when a mesh edge stops it first.
    static bool raycast(const Vector3& from, const Vector3& to, NavHit& hit);
    // Level geometry was switched on or off outside a scene load: the mesh is rebuilt before the next frame.
    static void levelGeometryChanged();
};

}  // namespace engine
