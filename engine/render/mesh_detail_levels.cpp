#include <meshoptimizer.h>

#include <algorithm>

#include "engine/render/internal/surface_distance.h"
#include "engine/render/mesh.h"

namespace engine {
namespace {

// Below this a mesh is cheap enough as it is (a box is 12).
constexpr std::size_t kMinTriangles = 64;
// How far each level may stray, as shares of the mesh's size; a level keeping more than
// kMostKept of the triangles of the one before is not worth drawing instead.
constexpr float kRelativeErrors[] = {0.005f, 0.01f, 0.02f, 0.04f, 0.08f};
constexpr float kMostKept = 0.75f;

}  // namespace

const Mesh& Mesh::withinError(float tolerance) const {
    if (!detailLevelsBuilt_) buildDetailLevels();
    const Mesh* chosen = this;
    for (const DetailLevel& level : detailLevels_)
        if (level.error <= tolerance && level.mesh->triangleCount() < chosen->triangleCount())
            chosen = level.mesh.get();
    return *chosen;
}

bool Mesh::detailLevelsReady() const { return detailLevelsBuilt_ || triangleCount() < kMinTriangles; }

std::optional<float> Mesh::addDetailLevel(std::shared_ptr<const Mesh> simpler) {
    if (!keepsClosed(*simpler)) return std::nullopt;
    const float strays = render_detail::deviationBetween(*this, *simpler);
    detailLevels_.push_back({std::move(simpler), strays});
    return strays;
}

bool Mesh::addDetailLevel(std::shared_ptr<const Mesh> simpler, float deviation) {
    if (!keepsClosed(*simpler)) return false;
    detailLevels_.push_back({std::move(simpler), deviation});
    return true;
}

// Every level is simplified from the full mesh (errors do not add up), keeping its
// topology, and measured against it.
void Mesh::buildDetailLevels() const {
    detailLevelsBuilt_ = true;
    if (triangleCount() < kMinTriangles) return;
    const float* positions = &vertices_.front().position.x;
    const float scale = meshopt_simplifyScale(positions, vertices_.size(), sizeof(Vertex));
    std::vector<std::uint32_t> simplified(indices_.size());
    std::size_t previous = indices_.size();
    for (float allowed : kRelativeErrors) {
        float error = 0;
        const std::size_t count = meshopt_simplify(simplified.data(), indices_.data(), indices_.size(), positions,
                                                   vertices_.size(), sizeof(Vertex), 0, allowed, 0, &error);
        if (count == 0) break;
        if (static_cast<float>(count) > static_cast<float>(previous) * kMostKept) continue;
        // Only the corners the level still uses, in the order it meets them.
        std::vector<std::uint32_t> remap(vertices_.size());
        const std::size_t used =
            meshopt_optimizeVertexFetchRemap(remap.data(), simplified.data(), count, vertices_.size());
        std::vector<Vertex> vertices(used);
        meshopt_remapVertexBuffer(vertices.data(), vertices_.data(), vertices_.size(), sizeof(Vertex), remap.data());
        std::vector<std::uint32_t> indices(count);
        meshopt_remapIndexBuffer(indices.data(), simplified.data(), count, remap.data());
        auto simpler = std::make_shared<Mesh>(std::move(vertices), std::move(indices));
        if (!keepsClosed(*simpler)) continue;
        const float strays = std::max(error * scale, render_detail::deviationBetween(*this, *simpler));
        detailLevels_.push_back({std::move(simpler), strays});
        previous = count;
        if (count / 3 < kMinTriangles) break;
    }
}

}  // namespace engine
