#pragma once
// How far points lie from a mesh's surface, through a grid of its triangles: for
// measuring how far a simplified level strays, where the simplifier's own figure
// (how far its corners moved) misses how deep a flat face cuts into a curve.
#include <cstdint>
#include <vector>

#include "engine/math/bounds.h"
#include "engine/render/mesh.h"

namespace engine::render_detail {

class SurfaceDistance {
public:
    explicit SurfaceDistance(const Mesh& mesh);
    // How far p lies from the surface; once a part of it is found within `enough`, that
    // distance, however much nearer the rest may come.
    float to(const Vector3& p, float enough = 0) const;

private:
    int cellOf(float coordinate, int axis) const;

    const Mesh& mesh_;
    Vector3 origin_;
    float cell_ = 1;
    int cells_ = 1;  // along each axis
    std::vector<std::vector<std::uint32_t>> triangles_;  // by cell: first index of each triangle
};

// The farthest either surface strays from the other: corners and face centres of each
// measured against the other surface.
float deviationBetween(const Mesh& full, const Mesh& simpler);

}  // namespace engine::render_detail
