#include "engine/model/model.h"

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
    for (const ModelNode& n : nodes_) {
        if (n.primitives.empty() || node(n.name) != &n) continue;  // a repeated name shows its first node
        auto full = merged(n.name);
        auto far = simpler.merged(n.name);
        if (!far) {
            problem = "no geometry at node '" + n.name + "'";
            return false;
        }
        if (!full->addDetailLevel(std::move(far))) {
            problem = "node '" + n.name + "' has holes where the full model has none";
            return false;
        }
        levelled.emplace(n.name, std::move(full));
    }
    // A node in one material draws the same mesh whether a MeshFilter names it or a ModelTree spawns it.
    for (ModelNode& n : nodes_)
        if (n.primitives.size() == 1 && node(n.name) == &n) n.primitives.front().mesh = levelled.at(n.name);
    std::lock_guard lock(mergedLock_);
    merged_ = std::move(levelled);
    return true;
}

// One node's primitives in its own space, or every node in the model's space.
std::shared_ptr<Mesh> Model::merged(std::string_view name) const {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    if (name.empty()) {
        std::vector<Matrix4x4> toModel(nodes_.size());
        for (std::size_t i = 0; i < nodes_.size(); ++i) {
            const ModelNode& n = nodes_[i];
            const Matrix4x4 local = Matrix4x4::trs(n.position, n.rotation, n.scale);
            toModel[i] = n.parent < 0 ? local : toModel[n.parent] * local;
            for (const ModelPrimitive& p : n.primitives) append(*p.mesh, toModel[i], vertices, indices);
        }
    } else if (const ModelNode* n = node(name)) {
        for (const ModelPrimitive& p : n->primitives) append(*p.mesh, Matrix4x4::identity(), vertices, indices);
    }
    if (indices.empty()) return nullptr;
    return std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

}  // namespace engine
