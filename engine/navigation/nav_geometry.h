#pragma once
#include <vector>

#include "engine/math/matrix4x4.h"
#include "engine/math/vector3.h"

namespace engine {

// Triangles in world space that the navigation mesh is built from.
struct NavGeometry {
    std::vector<Vector3> vertices;
    std::vector<int> indices;  // three per triangle
    // Triangles that block agents but are never stood on (walls marked not walkable).
    std::vector<int> unwalkableTriangles;

    bool empty() const { return indices.empty(); }
    // A box of `size` centred on the origin of `toWorld`, its faces wound outwards.
    void addBox(const Matrix4x4& toWorld, const Vector3& size, bool walkable = true);
    // A capsule in world space around the segment a-b; a sphere when a and b are the same point.
    void addCapsule(const Vector3& a, const Vector3& b, float radius);
    // World-space triangles; indices out of range drop their triangle, a mirroring transform is turned back.
    void addMesh(const Matrix4x4& toWorld, const std::vector<Vector3>& localVertices,
                 const std::vector<int>& triangles);
};

}  // namespace engine
