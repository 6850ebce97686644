/*
 * Generates the primitive shapes as triangle meshes, and gives Mesh its constructor and its test
 * for holes. buildPrimitive picks a generator, which pushes vertices into a Builder and asks it
 * for triangles or quads; the Builder settles the winding from the vertex normals, so a generator
 * must get its normals right but not its corner order. finish() moves the arrays into a Mesh,
 * which takes a fresh serial and measures its bounds. closed() later welds corners by position,
 * because generators repeat them at hard edges and texture seams, and keeps its answer in the
 * mesh.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numeric>
#include <tuple>

#include "engine/math/mathf.h"

namespace engine {
namespace {

// Atomic, so meshes built on different threads still get different serials. Counting starts at 1,
// which leaves 0 unused by the first mesh onwards.
std::atomic<std::uint64_t> nextSerial{1};

// Round shapes: 16 sides and 12 rings (384 triangles a sphere). A tree is three spheres and a
// level has dozens; the software renderer pays some 50 ns a triangle on the drawing thread, and
// 24 x 16 showed no difference but the near silhouettes.
constexpr int kSegments = 16;
constexpr int kRings = 12;

class Builder {
public:
    std::uint32_t vertex(const Vector3& p, const Vector3& n, const Vector2& uv) {
        vertices.push_back({p, n, uv});
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }
    // Orders the corners so the face winds the front way for its normals, whatever
    // order the generator produced them in.
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        const Vector3 pa = vertices[a].position, pb = vertices[b].position, pc = vertices[c].position;
        const Vector3 facing = Vector3::cross(pb - pa, pc - pa);
        if (facing.sqrMagnitude() < 1e-14f) return;  // degenerate (sphere poles)
        const Vector3 normal = vertices[a].normal + vertices[b].normal + vertices[c].normal;
        // The stored order has its cross product pointing against the normals. Corners (0,0,0),
        // (1,0,0), (0,1,0) with normals along +Z give a cross product of (0,0,1), which agrees
        // with the normals, so b and c are swapped.
        if (Vector3::dot(facing, normal) > 0) std::swap(b, c);
        indices.insert(indices.end(), {a, b, c});
    }
    // Corners must follow the outline, since the split runs along a-c. Each half is wound and
    // checked for zero area on its own, so a quad with two equal neighbouring corners becomes a
    // single triangle.
    void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }
    // Empties the builder, so it is called once, after the last triangle.
    std::shared_ptr<const Mesh> finish() { return std::make_shared<Mesh>(std::move(vertices), std::move(indices)); }

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
};

// Each face gets four vertices of its own, 24 in total, because a corner shared by three faces
// could not hold three normals. For size (2, 4, 6) the +X face is centred at (1, 0, 0), with du =
// (0, 2, 0) and dv = (0, 0, 3).
void box(Builder& b, const Vector3& size) {
    const Vector3 h = size * 0.5f;
    const Vector3 axes[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    for (int axis = 0; axis < 3; ++axis) {
        for (float sign : {1.0f, -1.0f}) {
            const Vector3 n = axes[axis] * sign;
            const Vector3 u = axes[(axis + 1) % 3], v = axes[(axis + 2) % 3];
            const Vector3 centre = Vector3::scale(n, h);
            const Vector3 du = Vector3::scale(u, h), dv = Vector3::scale(v, h);
            std::uint32_t i0 = b.vertex(centre - du - dv, n, {0, 0});
            std::uint32_t i1 = b.vertex(centre + du - dv, n, {1, 0});
            std::uint32_t i2 = b.vertex(centre + du + dv, n, {1, 1});
            std::uint32_t i3 = b.vertex(centre - du + dv, n, {0, 1});
            b.quad(i0, i1, i2, i3);
        }
    }
}

// Latitude rings of a sphere of radius r; a capsule pushes the two hemispheres
// apart by `stretch`, repeating the equator so the straight part has its own ring.
// Each pole is one corner shared by its ring's triangles, so the surface is one piece
// for the simplifier that makes distant levels.
void roundBody(Builder& b, float r, float stretch) {
    std::vector<std::uint32_t> previous;
    const float totalHeight = 2 * r + stretch;
    auto ring = [&](float latitude, float shift, bool pole) {
        std::vector<std::uint32_t> row;
        const float y = std::sin(latitude), ringRadius = std::cos(latitude);
        // Runs from 0 at the bottom to 1 at the top by height, not by latitude. With r 0.5 and
        // stretch 1 the total is 2, so the two equator rings at y -0.5 and 0.5 get 0.25 and 0.75.
        const auto v = [&](const Vector3& p) { return (p.y + totalHeight / 2) / totalHeight; };
        if (pole) {
            const Vector3 n{0, y < 0 ? -1.0f : 1.0f, 0};
            const Vector3 p = n * r + Vector3{0, shift, 0};
            // The one pole index fills a whole row, so the joining loop below needs no special
            // case: each quad there has two equal corners and leaves one triangle.
            row.assign(kSegments + 1, b.vertex(p, n, {0.5f, v(p)}));
        }
        // The last vertex repeats the first one's place with u = 1 instead of 0; without it the
        // final strip would run the texture backwards across its full width.
        for (int s = 0; s <= kSegments && !pole; ++s) {
            const float lon = 2 * mathf::pi * static_cast<float>(s) / kSegments;
            const Vector3 n{ringRadius * std::sin(lon), y, ringRadius * std::cos(lon)};
            const Vector3 p = n * r + Vector3{0, shift, 0};
            row.push_back(b.vertex(p, n, {static_cast<float>(s) / kSegments, v(p)}));
        }
        if (!previous.empty())
            for (int s = 0; s < kSegments; ++s) b.quad(previous[s], previous[s + 1], row[s + 1], row[s]);
        previous = row;
    };
    for (int i = 0; i <= kRings; ++i) {
        const float latitude = -mathf::pi / 2 + mathf::pi * static_cast<float>(i) / kRings;
        const bool upper = i > kRings / 2;
        // Relies on kRings being even, so that ring 6 of 12 lies on the equator; an odd count
        // would put no ring there and the capsule's straight part would slant.
        if (i == kRings / 2 && stretch > 0) {
            ring(latitude, -stretch / 2, false);
            ring(latitude, stretch / 2, false);
        } else {
            ring(latitude, (upper ? stretch : -stretch) / 2, i == 0 || i == kRings);
        }
    }
}

void cylinder(Builder& b, float r, float height) {
    const float h = height / 2;
    std::vector<std::uint32_t> bottom, top;
    for (int s = 0; s <= kSegments; ++s) {
        const float lon = 2 * mathf::pi * static_cast<float>(s) / kSegments;
        const Vector3 n{std::sin(lon), 0, std::cos(lon)};
        const float u = static_cast<float>(s) / kSegments;
        bottom.push_back(b.vertex(n * r + Vector3{0, -h, 0}, n, {u, 0}));
        top.push_back(b.vertex(n * r + Vector3{0, h, 0}, n, {u, 1}));
    }
    for (int s = 0; s < kSegments; ++s) b.quad(bottom[s], bottom[s + 1], top[s + 1], top[s]);
    // The caps repeat the rim with vertical normals, which keeps the edge sharp; the side's own
    // vertices have normals pointing outwards. Their texture is a disc of radius 0.5 around (0.5,
    // 0.5).
    for (float sign : {1.0f, -1.0f}) {
        const Vector3 n{0, sign, 0};
        std::uint32_t centre = b.vertex({0, sign * h, 0}, n, {0.5f, 0.5f});
        std::vector<std::uint32_t> rim;
        for (int s = 0; s <= kSegments; ++s) {
            const float lon = 2 * mathf::pi * static_cast<float>(s) / kSegments;
            const float x = std::sin(lon), z = std::cos(lon);
            rim.push_back(b.vertex({x * r, sign * h, z * r}, n, {0.5f + x / 2, 0.5f + z / 2}));
        }
        for (int s = 0; s < kSegments; ++s) b.triangle(centre, rim[s], rim[s + 1]);
    }
}

// `u` and `v` are half extents, and `n` decides which side is the front. There is no back side, so
// a flat shape is not closed().
void flat(Builder& b, const Vector3& u, const Vector3& v, const Vector3& n) {
    std::uint32_t i0 = b.vertex(-u - v, n, {0, 0});
    std::uint32_t i1 = b.vertex(u - v, n, {1, 0});
    std::uint32_t i2 = b.vertex(u + v, n, {1, 1});
    std::uint32_t i3 = b.vertex(-u + v, n, {0, 1});
    b.quad(i0, i1, i2, i3);
}

}  // namespace

Mesh::Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices)
    : vertices_(std::move(vertices)), indices_(std::move(indices)), serial_(nextSerial++) {
    // Without vertices there is no first position to start from, and the bounds keep their
    // default.
    if (vertices_.empty()) return;
    Vector3 lo = vertices_.front().position, hi = lo;
    for (const Vertex& v : vertices_) {
        lo = Vector3::min(lo, v.position);
        hi = Vector3::max(hi, v.position);
    }
    bounds_ = Bounds::fromMinMax(lo, hi);
}

// Every edge between corners of distinct positions is run once each way, by two triangles.
bool Mesh::closed() const {
    if (closed_ >= 0) return closed_ == 1;
    std::vector<std::uint32_t> byPosition(vertices_.size());
    std::iota(byPosition.begin(), byPosition.end(), 0u);
    // Positions a generator reached two ways (a seam's cos 0 and cos 2 pi) differ in their last bits.
    const Vector3 size = bounds_.size();
    const float step = std::fmax(std::fmax(size.x, size.y), std::fmax(size.z, 1e-6f)) * 1e-5f;
    const auto key = [&](std::uint32_t i) {
        const Vector3& p = vertices_[i].position;
        return std::make_tuple(std::lround(p.x / step), std::lround(p.y / step), std::lround(p.z / step));
    };
    // Sorting brings corners of equal rounded position together, so one pass can number the
    // distinct positions and give each vertex its number in `welded`.
    std::sort(byPosition.begin(), byPosition.end(), [&](std::uint32_t a, std::uint32_t b) { return key(a) < key(b); });
    std::vector<std::uint32_t> welded(vertices_.size());
    for (std::size_t i = 0, id = 0; i < byPosition.size(); ++i) {
        if (i > 0 && key(byPosition[i]) != key(byPosition[i - 1])) ++id;
        welded[byPosition[i]] = static_cast<std::uint32_t>(id);
    }
    std::vector<std::uint64_t> edges;
    for (std::size_t t = 0; t + 2 < indices_.size(); t += 3) {
        const std::uint64_t corner[3] = {welded[indices_[t]], welded[indices_[t + 1]], welded[indices_[t + 2]]};
        if (corner[0] == corner[1] || corner[1] == corner[2] || corner[2] == corner[0]) continue;  // no area
        // An edge is packed with its start in the high 32 bits and its end in the low ones, so
        // swapping the halves gives the same edge run the other way.
        for (int k = 0; k < 3; ++k) edges.push_back(corner[k] << 32 | corner[(k + 1) % 3]);
    }
    std::sort(edges.begin(), edges.end());
    // A repeated entry means two triangles run an edge the same way, by opposed winding or a third
    // face on it. The loop then looks for each edge's reverse: 3 to 7 needs 7 to 3, and the rim of
    // an open shape fails here.
    bool whole = !edges.empty() && std::adjacent_find(edges.begin(), edges.end()) == edges.end();
    for (std::size_t i = 0; whole && i < edges.size(); ++i)
        whole = std::binary_search(edges.begin(), edges.end(), edges[i] << 32 | edges[i] >> 32);
    closed_ = whole ? 1 : 0;
    return whole;
}

std::shared_ptr<const Mesh> buildPrimitive(Primitive shape, const Vector3& size) {
    Builder b;
    const float radius = size.x / 2;
    switch (shape) {
        case Primitive::Box:
            box(b, size);
            break;
        case Primitive::Sphere:
            roundBody(b, radius, 0);
            break;
        case Primitive::Capsule:
            // The stretch is what the height leaves beyond the two hemispheres: diameter 1 and
            // height 2 give 1. A height below the diameter gives a plain sphere rather than a
            // negative stretch.
            roundBody(b, radius, std::fmax(0.0f, size.y - size.x));
            break;
        case Primitive::Cylinder:
            cylinder(b, radius, size.y);
            break;
        case Primitive::Plane:
            flat(b, {size.x / 2, 0, 0}, {0, 0, size.z / 2}, Vector3::up());
            break;
        case Primitive::Quad:
            flat(b, {size.x / 2, 0, 0}, {0, size.y / 2, 0}, Vector3::back());
            break;
    }
    return b.finish();
}

}  // namespace engine
