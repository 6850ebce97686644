/*
 * Turns a shape into drawable vertices and indices appended to a primitive. A first pass finds
 * each triangle's normal and the triangles touching each point; a second builds the corners from
 * them, blending normals across gentle bends and projecting texture coordinates from the shape's
 * centre. Corners that come out alike reuse a vertex, but only within one call, while the indices
 * continue from what the primitive already holds.
 */
#include "tools/models/geom/surface.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/math/mathf.h"
#include "tools/models/atlas.h"

namespace mdl {
namespace {

// Box projection: the face's main axis picks the plane the texture is laid on.
Vector2 project(const Vector3& p, const Vector3& faceNormal) {
    const Vector3 a{std::fabs(faceNormal.x), std::fabs(faceNormal.y), std::fabs(faceNormal.z)};
    if (a.x >= a.y && a.x >= a.z) return {p.z, p.y};
    if (a.y >= a.z) return {p.x, p.z};
    return {p.x, p.y};
}

}  // namespace

void appendSurface(const Shape& shape, int atlasCell, float hardEdgeDegrees, DocPrimitive& into) {
    const std::size_t count = shape.triangles.size();
    std::vector<Vector3> faceNormal(count), weighted(count);
    std::vector<std::vector<std::size_t>> touching(shape.points.size());
    // The shape must have at least one point to start the bounds from.
    Vector3 lo = shape.points.front(), hi = lo;
    for (const Vector3& p : shape.points) lo = Vector3::min(lo, p), hi = Vector3::max(hi, p);
    const Vector3 centre = (lo + hi) * 0.5f;
    // A part 0.1 m across gives st of about ±0.14; one of 1 m reaches ±0.5.
    const float span = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z, kCellMetres});
    for (std::size_t t = 0; t < count; ++t) {
        const auto& tri = shape.triangles[t];
        const Vector3 a = shape.points[tri[0]], b = shape.points[tri[1]], c = shape.points[tri[2]];
        weighted[t] = Vector3::cross(b - a, c - a);  // length: twice the area
        // A triangle without area gets a placeholder direction, but its zero weight adds nothing
        // to a neighbour's blend.
        faceNormal[t] = weighted[t].sqrMagnitude() > 0 ? weighted[t].normalized() : Vector3::up();
        for (std::uint32_t i : tri) touching[i].push_back(t);
    }
    const float hard = std::cos(hardEdgeDegrees * engine::mathf::deg2Rad);
    std::map<std::tuple<std::uint32_t, int, int, int, int, int>, std::uint32_t> made;
    const auto corner = [&](std::size_t t, std::uint32_t point) {
        Vector3 n;
        // Each neighbour is compared with this triangle alone, so two triangles at one point can
        // blend different sets; larger faces pull harder.
        for (std::size_t other : touching[point])
            if (Vector3::dot(faceNormal[other], faceNormal[t]) >= hard) n += weighted[other];
        n = n.sqrMagnitude() > 0 ? n.normalized() : faceNormal[t];
        const auto q = [](float f) { return static_cast<int>(std::lround(f * 1000)); };
        const Vector2 st = project(shape.points[point] - centre, faceNormal[t]) / span;
        const Vector2 uv = Atlas::uv(atlasCell, st.x, st.y);
        // Corners that agree in normal and projection share one vertex.
        const auto key = std::make_tuple(point, q(n.x), q(n.y), q(n.z), q(uv.x * 10), q(uv.y * 10));
        auto [it, fresh] = made.emplace(key, static_cast<std::uint32_t>(into.vertices.size()));
        if (fresh) into.vertices.push_back({shape.points[point], n, uv});
        return it->second;
    };
    for (std::size_t t = 0; t < count; ++t) {
        const auto& tri = shape.triangles[t];
        // The engine's front faces turn the other way about their normal.
        const std::uint32_t a = corner(t, tri[0]), b = corner(t, tri[1]), c = corner(t, tri[2]);
        into.indices.insert(into.indices.end(), {a, c, b});
    }
}

}  // namespace mdl
