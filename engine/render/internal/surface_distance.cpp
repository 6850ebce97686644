/*
 * Measures how far two meshes' surfaces lie apart. SurfaceDistance sorts one mesh's triangles into
 * a grid of cubic cells, and to() searches outwards from a point's cell for the nearest triangle.
 * deviationBetween() builds such a grid for each mesh and runs the other mesh's sample points
 * through it, keeping the largest distance found.
 */
#include "engine/render/internal/surface_distance.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/triangle.h"

namespace engine::render_detail {
namespace {

// The farthest any corner or face centre of `from` lies from `to`'s surface.
float farthestFrom(const Mesh& from, const SurfaceDistance& to) {
    float farthest = 0;
    const auto& v = from.vertices();
    const auto& idx = from.indices();
    // A point nearer than the farthest so far cannot change it: its search stops there.
    for (const Vertex& corner : v) farthest = std::max(farthest, to.to(corner.position, farthest));
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
        const Vector3 centre = (v[idx[t]].position + v[idx[t + 1]].position + v[idx[t + 2]].position) / 3.0f;
        farthest = std::max(farthest, to.to(centre, farthest));
    }
    return farthest;
}

}  // namespace

SurfaceDistance::SurfaceDistance(const Mesh& mesh) : mesh_(mesh) {
    const Bounds& b = mesh.bounds();
    const Vector3 size = b.size();
    // The small floor keeps the cell size above zero for a mesh whose points all coincide.
    const float longest = std::max({size.x, size.y, size.z, 1e-6f});
    // About a triangle or two a cell on a surface, at most 32 cells a side.
    cells_ = std::clamp(static_cast<int>(std::sqrt(static_cast<float>(mesh.triangleCount()))), 1, 32);
    cell_ = longest / static_cast<float>(cells_);
    origin_ = b.min();
    triangles_.resize(static_cast<std::size_t>(cells_ * cells_ * cells_));
    const auto& v = mesh.vertices();
    const auto& idx = mesh.indices();
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
        Bounds box = Bounds::fromMinMax(v[idx[t]].position, v[idx[t]].position);
        box.encapsulate(v[idx[t + 1]].position);
        box.encapsulate(v[idx[t + 2]].position);
        int lo[3], hi[3];
        for (int axis = 0; axis < 3; ++axis) {
            lo[axis] = cellOf(box.min()[axis], axis);
            hi[axis] = cellOf(box.max()[axis], axis);
        }
        // A triangle is listed in every cell its box touches, by the position of its first index,
        // so a search may meet it more than once.
        for (int x = lo[0]; x <= hi[0]; ++x)
            for (int y = lo[1]; y <= hi[1]; ++y)
                for (int z = lo[2]; z <= hi[2]; ++z)
                    triangles_[static_cast<std::size_t>((x * cells_ + y) * cells_ + z)].push_back(
                        static_cast<std::uint32_t>(t));
    }
}

int SurfaceDistance::cellOf(float coordinate, int axis) const {
    // The far face of the box works out to cells_, one too many, and the clamp brings it back;
    // points outside the box take the nearest border cell.
    return std::clamp(static_cast<int>(std::floor((coordinate - origin_[axis]) / cell_)), 0, cells_ - 1);
}

// Shell by shell of cells around p's own, until no farther shell can hold anything nearer.
float SurfaceDistance::to(const Vector3& p, float enough) const {
    const auto& v = mesh_.vertices();
    const auto& idx = mesh_.indices();
    const int at[3] = {cellOf(p.x, 0), cellOf(p.y, 1), cellOf(p.z, 2)};
    float best = std::numeric_limits<float>::max();
    for (int shell = 0; shell < cells_; ++shell) {
        for (int x = at[0] - shell; x <= at[0] + shell; ++x)
            for (int y = at[1] - shell; y <= at[1] + shell; ++y)
                for (int z = at[2] - shell; z <= at[2] + shell; ++z) {
                    // The loops run over the whole cube, and this skips the inside, which earlier
                    // shells covered: at shell 1, 26 of 27 cells remain.
                    const bool onShell =
                        std::max({std::abs(x - at[0]), std::abs(y - at[1]), std::abs(z - at[2])}) == shell;
                    if (!onShell || x < 0 || y < 0 || z < 0 || x >= cells_ || y >= cells_ || z >= cells_) continue;
                    for (std::uint32_t t : triangles_[static_cast<std::size_t>((x * cells_ + y) * cells_ + z)]) {
                        const Vector3 q = closestPointOnTriangle(p, v[idx[t]].position, v[idx[t + 1]].position,
                                                                 v[idx[t + 2]].position);
                        best = std::min(best, (q - p).magnitude());
                        if (best <= enough) return best;
                    }
                }
        // Cells not yet visited are at least this far from p. With cells of 0.5, after shell 2 a
        // best of 0.9 is final, as the rest lie 1.0 or more away.
        if (best <= static_cast<float>(shell) * cell_) break;
    }
    return best;
}

float deviationBetween(const Mesh& full, const Mesh& simpler) {
    // Both directions are needed: if a spike was removed, the simpler mesh may lie wholly on the
    // full one, and only the spike's own points show the gap.
    return std::max(farthestFrom(simpler, SurfaceDistance(full)), farthestFrom(full, SurfaceDistance(simpler)));
}

}  // namespace engine::render_detail
