#include "engine/navigation/nav_geometry.h"

#include <utility>

namespace engine {

void NavGeometry::addBox(const Matrix4x4& toWorld, const Vector3& size, bool walkable) {
    // Corner i has bit 0 set for +x, bit 1 for +y, bit 2 for +z; each face is wound so that
    // (b - a) x (c - a) points out of the box, which is what Recast reads as "up" for the top.
    static constexpr int kFaces[6][4] = {
        {2, 6, 7, 3}, {0, 1, 5, 4}, {1, 3, 7, 5}, {0, 4, 6, 2}, {4, 5, 7, 6}, {0, 2, 3, 1},
    };
    const Vector3 half = size * 0.5f;
    const int base = static_cast<int>(vertices.size());
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 local{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y, corner & 4 ? half.z : -half.z};
        vertices.push_back(toWorld.multiplyPoint3x4(local));
    }
    // A mirroring transform turns every face inside out; swapping two corners turns it back.
    const Vector3 ax = toWorld.multiplyVector(Vector3::right());
    const Vector3 ay = toWorld.multiplyVector(Vector3::up());
    const Vector3 az = toWorld.multiplyVector(Vector3::forward());
    const bool mirrored = Vector3::dot(Vector3::cross(ax, ay), az) < 0.0f;
    for (const auto& face : kFaces) {
        int a = face[0], b = face[1], c = face[2], d = face[3];
        if (mirrored) std::swap(b, d);
        const int firstTriangle = static_cast<int>(indices.size() / 3);
        indices.insert(indices.end(), {base + a, base + b, base + c, base + a, base + c, base + d});
        if (!walkable) unwalkableTriangles.insert(unwalkableTriangles.end(), {firstTriangle, firstTriangle + 1});
    }
}

}  // namespace engine
