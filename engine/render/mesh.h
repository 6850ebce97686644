#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

struct Vertex {
    Vector3 position;
    Vector3 normal;
    Vector2 uv;
};

// Triangles with normals and texture coordinates. Front faces wind counter-clockwise
// on screen; shared between every renderer that shows the same shape.
class Mesh {
public:
    Mesh(std::vector<Vertex> vertices, std::vector<std::uint32_t> indices);

    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    std::size_t triangleCount() const { return indices_.size() / 3; }
    const Bounds& bounds() const { return bounds_; }
    std::uint64_t serial() const { return serial_; }
    // A surface without holes whose faces all turn their backs inwards (corners that
    // share a position count as one): seen from outside, only front faces show.
    // Worked out on first use.
    bool closed() const;
    // The mesh drawn where a deviation of `tolerance` (in the mesh's own units) cannot be
    // seen: the coarsest of its simplified levels that stays within it, or the mesh itself.
    // The levels are worked out on first use.
    const Mesh& withinError(float tolerance) const;

private:
    struct DetailLevel {
        std::shared_ptr<const Mesh> mesh;
        float error;  // the farthest its surface strays from the full mesh's
    };
    void buildDetailLevels() const;

    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    Bounds bounds_;
    std::uint64_t serial_;
    mutable signed char closed_ = -1;  // -1 not yet known
    mutable std::vector<DetailLevel> detailLevels_;  // finer to coarser
    mutable bool detailLevelsBuilt_ = false;
};

// The shapes content can name. Sizes are full extents: a box's edges, a sphere's
// diameter (x), a capsule's or cylinder's diameter (x) and height (y), a plane's
// width and depth (x, z, facing up), a quad's width and height (x, y, facing -Z).
enum class Primitive { Box, Sphere, Capsule, Cylinder, Plane, Quad };

std::shared_ptr<const Mesh> buildPrimitive(Primitive shape, const Vector3& size);

}  // namespace engine
