#include "engine/navigation/nav_geometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/math/mathf.h"

namespace engine {
namespace {

// Coarse on purpose: the mesh is voxelised at cell size anyway.
constexpr int kCapsuleSegments = 12;
constexpr int kCapsuleRingsPerCap = 3;

Vector3 closestOnSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a;
    const float lengthSquared = ab.sqrMagnitude();
    if (lengthSquared < 1e-12f) return a;
    return a + ab * std::clamp(Vector3::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f);
}

bool isMirroring(const Matrix4x4& toWorld) {
    const Vector3 ax = toWorld.multiplyVector(Vector3::right());
    const Vector3 ay = toWorld.multiplyVector(Vector3::up());
    const Vector3 az = toWorld.multiplyVector(Vector3::forward());
    return Vector3::dot(Vector3::cross(ax, ay), az) < 0.0f;
}

}  // namespace

void NavGeometry::addBox(const Matrix4x4& toWorld, const Vector3& size, bool walkable) {
    // Corner i has bit 0 set for +x, bit 1 for +y, bit 2 for +z; each face is wound so that
    // (b - a) x (c - a) points out of the box, which is what Recast reads as "up" for the top.
    static constexpr int kFaces[6][4] = {
        {2, 6, 7, 3}, {0, 1, 5, 4}, {1, 3, 7, 5}, {0, 4, 6, 2}, {4, 5, 7, 6}, {0, 2, 3, 1},
    };
    const Vector3 half = size * 0.5f;
    const int base = static_cast<int>(vertices.size());
    for (int corner = 0; corner < 8; ++corner) {
        const Vector3 local{corner & 1 ? half.x : -half.x, corner & 2 ? half.y : -half.y,
                            corner & 4 ? half.z : -half.z};
        vertices.push_back(toWorld.multiplyPoint3x4(local));
    }
    // A mirroring transform turns every face inside out; swapping two corners turns it back.
    const bool mirrored = isMirroring(toWorld);
    for (const auto& face : kFaces) {
        int a = face[0], b = face[1], c = face[2], d = face[3];
        if (mirrored) std::swap(b, d);
        const int firstTriangle = static_cast<int>(indices.size() / 3);
        indices.insert(indices.end(), {base + a, base + b, base + c, base + a, base + c, base + d});
        if (!walkable) unwalkableTriangles.insert(unwalkableTriangles.end(), {firstTriangle, firstTriangle + 1});
    }
}

void NavGeometry::addCapsule(const Vector3& a, const Vector3& b, float radius) {
    const Vector3 along = b - a;
    const Vector3 axis = along.sqrMagnitude() > 1e-12f ? along.normalized() : Vector3::up();
    const Vector3 side = Vector3::cross(axis, std::fabs(axis.y) < 0.9f ? Vector3::up() : Vector3::right()).normalized();
    const Vector3 other = Vector3::cross(axis, side);
    // Ring 0 is the pole below a, the last ring the pole beyond b; the rings up to the equator sit around a,
    // the rest around b, so the band between the two equators is the capsule's straight part.
    const int base = static_cast<int>(vertices.size());
    const int rings = 2 * kCapsuleRingsPerCap + 2;
    for (int ring = 0; ring < rings; ++ring) {
        const bool farCap = ring > kCapsuleRingsPerCap;
        const int step = farCap ? ring - 1 : ring;
        const float polar = mathf::pi * static_cast<float>(step) / static_cast<float>(2 * kCapsuleRingsPerCap);
        const Vector3 centre = (farCap ? b : a) - axis * (radius * std::cos(polar));
        const float ringRadius = radius * std::sin(polar);
        for (int s = 0; s < kCapsuleSegments; ++s) {
            const float azimuth = 2.0f * mathf::pi * static_cast<float>(s) / static_cast<float>(kCapsuleSegments);
            vertices.push_back(centre + (side * std::cos(azimuth) + other * std::sin(azimuth)) * ringRadius);
        }
    }
    // Each triangle is turned to face away from the axis, which spares any winding bookkeeping.
    auto addOutward = [&](int i, int j, int k) {
        const Vector3 p = vertices[i], q = vertices[j], r = vertices[k];
        const Vector3 centroid = (p + q + r) / 3.0f;
        if (Vector3::dot(Vector3::cross(q - p, r - p), centroid - closestOnSegment(centroid, a, b)) < 0.0f)
            std::swap(j, k);
        indices.insert(indices.end(), {i, j, k});
    };
    for (int ring = 0; ring + 1 < rings; ++ring)
        for (int s = 0; s < kCapsuleSegments; ++s) {
            const int next = (s + 1) % kCapsuleSegments;
            const int p0 = base + ring * kCapsuleSegments + s, p1 = base + ring * kCapsuleSegments + next;
            const int q0 = p0 + kCapsuleSegments, q1 = p1 + kCapsuleSegments;
            // The poles are single points repeated around their ring: one triangle per segment there.
            if (ring != 0) addOutward(p0, p1, q1);
            if (ring + 2 != rings) addOutward(p0, q1, q0);
        }
}

void NavGeometry::addMesh(const Matrix4x4& toWorld, const std::vector<Vector3>& localVertices,
                          const std::vector<int>& triangles) {
    const int base = static_cast<int>(vertices.size());
    const int count = static_cast<int>(localVertices.size());
    for (const Vector3& v : localVertices) vertices.push_back(toWorld.multiplyPoint3x4(v));
    const bool mirrored = isMirroring(toWorld);
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (std::min({a, b, c}) < 0 || std::max({a, b, c}) >= count) continue;
        if (mirrored) std::swap(b, c);
        indices.insert(indices.end(), {base + a, base + b, base + c});
    }
}

}  // namespace engine
