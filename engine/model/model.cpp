#include "engine/model/model.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/log/log.h"
#include "engine/math/matrix4x4.h"
#include "engine/model/low_detail_companion.h"
#include "engine/model/model_tree.h"

namespace engine {

// Registered where the service lives: a program linking the service gets this file,
// which makes model files loadable and ModelTree a content type.
ENGINE_REGISTER_COMPONENT(ModelTree);
[[maybe_unused]] static const bool modelLoaderRegistered =
    (AssetStore::registerLoader(Model::assetType,
                                [](const std::filesystem::path& file, std::string& error) {
                                    return std::shared_ptr<Asset>(loadModelWithCompanion(file, error));
                                }),
     true);

namespace {

void append(const Mesh& mesh, const Matrix4x4& toModel, std::vector<Vertex>& vertices,
            std::vector<std::uint32_t>& indices) {
    const auto base = static_cast<std::uint32_t>(vertices.size());
    const Matrix4x4 forNormals = toModel.inverse().transpose();  // stays perpendicular under uneven scale
    for (const Vertex& v : mesh.vertices())
        vertices.push_back(
            {toModel.multiplyPoint3x4(v.position), forNormals.multiplyVector(v.normal).normalized(), v.uv});
    for (std::uint32_t i : mesh.indices()) indices.push_back(base + i);
}

}  // namespace

Model::Model(std::vector<ModelNode> nodes) : nodes_(std::move(nodes)) {}

std::shared_ptr<Model> Model::load(std::string_view path) {
    std::string error;
    auto model = loadAsset<Model>(path, error);
    if (!model) log::error("model '", path, "' not loaded: ", error);
    return model.asset;
}

const ModelNode* Model::node(std::string_view name) const {
    for (const ModelNode& n : nodes_)
        if (n.name == name) return &n;
    return nullptr;
}

std::size_t Model::triangleCount() const {
    std::size_t count = 0;
    for (const ModelNode& n : nodes_)
        for (const ModelPrimitive& p : n.primitives) count += p.mesh->triangleCount();
    return count;
}

std::shared_ptr<const Mesh> Model::meshOf(std::string_view node) const {
    std::lock_guard lock(mergedLock_);
    if (auto it = merged_.find(node); it != merged_.end()) return it->second;
    auto mesh = merged(node);
    merged_.emplace(std::string(node), mesh);
    return mesh;
}

std::shared_ptr<Material> Model::materialOf(std::string_view name) const {
    for (const ModelNode& n : nodes_)
        if ((name.empty() || n.name == name) && !n.primitives.empty()) return n.primitives.front().material;
    return nullptr;
}

bool Model::takeLowDetail(const Model& simpler, std::string& problem) {
    std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> levelled;
    // The whole model strays where its worst node does, that node's deviation grown by any
    // scale between it and the model, as long as the companion places the same nodes the
    // same way and nothing else (with a name repeated, nodes cannot be told apart).
    float wholeStrays = 0;
    bool wholeMeasured = true;
    std::size_t measured = 0;
    const std::vector<Matrix4x4> toModel = nodesToModel();
    const std::vector<Matrix4x4> simplerToModel = simpler.nodesToModel();
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const ModelNode& n = nodes_[i];
        if (n.primitives.empty()) continue;
        if (node(n.name) != &n) {  // a repeated name shows its first node
            wholeMeasured = false;
            continue;
        }
        auto full = merged(n.name);
        auto far = simpler.merged(n.name);
        if (!far) {
            problem = "no geometry at node '" + n.name + "'";
            return false;
        }
        const std::optional<float> strays = full->addDetailLevel(std::move(far));
        if (!strays) {
            problem = "node '" + n.name + "' has holes where the full model has none";
            return false;
        }
        const Matrix4x4& m = toModel[i];
        const Matrix4x4& placed = simplerToModel[static_cast<std::size_t>(simpler.node(n.name) - simpler.nodes_.data())];
        for (int k = 0; k < 16; ++k) wholeMeasured = wholeMeasured && std::fabs(m.m[k] - placed.m[k]) < 1e-5f;
        ++measured;
        wholeStrays = std::max(wholeStrays, *strays * m.largestScale());
        levelled.emplace(n.name, std::move(full));
    }
    auto whole = merged("");
    auto wholeFar = simpler.merged("");
    const auto withGeometry = std::count_if(simpler.nodes_.begin(), simpler.nodes_.end(),
                                            [](const ModelNode& n) { return !n.primitives.empty(); });
    wholeMeasured = wholeMeasured && static_cast<std::size_t>(withGeometry) == measured;
    if (wholeMeasured && whole && wholeFar && whole->addDetailLevel(std::move(wholeFar), wholeStrays))
        levelled.emplace("", std::move(whole));
    // A node in one material draws the same mesh whether a MeshFilter names it or a ModelTree spawns it.
    for (ModelNode& n : nodes_)
        if (n.primitives.size() == 1 && node(n.name) == &n) n.primitives.front().mesh = levelled.at(n.name);
    std::lock_guard lock(mergedLock_);
    merged_ = std::move(levelled);
    return true;
}

std::vector<Matrix4x4> Model::nodesToModel() const {
    std::vector<Matrix4x4> toModel(nodes_.size());
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const ModelNode& n = nodes_[i];
        const Matrix4x4 local = Matrix4x4::trs(n.position, n.rotation, n.scale);
        toModel[i] = n.parent < 0 ? local : toModel[static_cast<std::size_t>(n.parent)] * local;
    }
    return toModel;
}

// One node's primitives in its own space, or every node in the model's space.
std::shared_ptr<Mesh> Model::merged(std::string_view name) const {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    if (name.empty()) {
        const std::vector<Matrix4x4> toModel = nodesToModel();
        for (std::size_t i = 0; i < nodes_.size(); ++i)
            for (const ModelPrimitive& p : nodes_[i].primitives) append(*p.mesh, toModel[i], vertices, indices);
    } else if (const ModelNode* n = node(name)) {
        for (const ModelPrimitive& p : n->primitives) append(*p.mesh, Matrix4x4::identity(), vertices, indices);
    }
    if (indices.empty()) return nullptr;
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

}  // namespace engine
