#include "engine/render/mesh_filter.h"

#include "engine/log/log.h"

#include <map>
#include <set>
#include <tuple>

namespace engine {
namespace {

std::shared_ptr<const Mesh> sharedPrimitive(Primitive shape, const Vector3& size) {
    static std::map<std::tuple<Primitive, float, float, float>, std::shared_ptr<const Mesh>> cache;
    auto& slot = cache[{shape, size.x, size.y, size.z}];
    if (!slot) slot = buildPrimitive(shape, size);
    return slot;
}

std::shared_ptr<const Mesh> modelNode(const AssetRef<MeshSource>& model, const std::string& node) {
    auto mesh = model->meshOf(node);
    static std::set<std::pair<std::string, std::string>> reported;
    if (!mesh && reported.emplace(model.path, node).second)
        log::warning("model '", model.path, "' has no mesh at node '", node, "' (drawn as its primitive)");
    return mesh;
}

}  // namespace

void MeshFilter::setModel(AssetRef<MeshSource> model, std::string node) {
    model_ = std::move(model);
    node_ = std::move(node);
    mesh_.reset();
}

void MeshFilter::setPrimitive(Primitive primitive, const Vector3& size) {
    primitive_ = primitive;
    size_ = size;
    model_ = {};
    node_.clear();
    mesh_.reset();
}

const std::shared_ptr<const Mesh>& MeshFilter::mesh() const {
    if (!mesh_ && model_) mesh_ = modelNode(model_, node_);
    if (!mesh_) mesh_ = sharedPrimitive(primitive_, size_);
    return mesh_;
}

std::shared_ptr<Material> MeshFilter::modelMaterial() const { return model_ ? model_->materialOf(node_) : nullptr; }

void MeshFilter::describe(TypeBuilder<MeshFilter>& b) {
    b.field("mesh", &MeshFilter::primitive_)
        .field("size", &MeshFilter::size_, FieldRule::flatSize())
        .field("model", &MeshFilter::model_)
        .field("node", &MeshFilter::node_);
}

}  // namespace engine
