#pragma once
#include <cstdint>
#include <memory>
#include <optional>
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
    // seen: of the mesh itself, its authored levels and its simplified levels, the one with
    // the fewest triangles that stays within it. The simplified levels are worked out on
    // first use.
    const Mesh& withinError(float tolerance) const;
    // Whether the simplified levels are worked out, or the mesh is too small for any: working
    // them out takes milliseconds, which a frame may leave to a later one.
    bool detailLevelsReady() const;
    // A simpler version of this mesh made by hand or by a tool (a model's low-detail
    // companion), measured against it: the deviation, or none when it is refused because it
    // would open a closed surface. Only before the mesh is shared: drawing threads read the
    // levels without a lock.
    std::optional<float> addDetailLevel(std::shared_ptr<const Mesh> simpler);
    // The same with its deviation known already: a whole model put together from parts
    // whose own levels were measured strays no farther than the worst of them.
    bool addDetailLevel(std::shared_ptr<const Mesh> simpler, float deviation);

private:
    struct DetailLevel {
        std::shared_ptr<const Mesh> mesh;
        float error;  // the farthest its surface strays from the full mesh's
    };
    void buildDetailLevels() const;
    // A hole in a level would show the sky through a distant wall, and the shadow pass
    // would leave out back faces it needs.
    bool keepsClosed(const Mesh& simpler) const { return !closed() || simpler.closed(); }

    std::vector<Vertex> vertices_;
    std::vector<std::uint32_t> indices_;
    Bounds bounds_;
    std::uint64_t serial_;
    mutable signed char closed_ = -1;  // -1 not yet known
    mutable std::vector<DetailLevel> detailLevels_;  // authored, then simplified from finer to coarser
    mutable bool detailLevelsBuilt_ = false;
};

// The shapes content can name. Sizes are full extents: a box's edges, a sphere's
// diameter (x), a capsule's or cylinder's diameter (x) and height (y), a plane's
// width and depth (x, z, facing up), a quad's width and height (x, y, facing -Z).
enum class Primitive { Box, Sphere, Capsule, Cylinder, Plane, Quad };

std::shared_ptr<const Mesh> buildPrimitive(Primitive shape, const Vector3& size);

}  // namespace engine
