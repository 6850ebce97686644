/*
 * Decides which mesh an object shows: one set in code, a model's node or a primitive. The setters
 * only record the choice and drop cached meshes, and mesh() resolves it on first use. For drawing,
 * most primitives share one unit mesh per shape, so drawnMesh() and drawnScale() belong together:
 * either without the other gives the wrong size.
 */
#include "engine/render/mesh_filter.h"

#include "engine/log/log.h"

#include <map>
#include <set>
#include <tuple>

namespace engine {
namespace {

std::shared_ptr<const Mesh> sharedPrimitive(Primitive shape, const Vector3& size) {
    // Keyed by exact sizes, and the cache owns its meshes, so each distinct size stays in memory
    // until the program ends.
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

// How the unit-sized primitive stretches into `size`; a zero means no stretch gives it.
Vector3 stretchOf(Primitive shape, const Vector3& size) {
    switch (shape) {
        case Primitive::Box:
            return size;
        case Primitive::Sphere:
            return Vector3::one() * size.x;
        case Primitive::Cylinder:
            return {size.x, size.y, size.x};
        case Primitive::Plane:
            // The flat axis gets 1, not 0, because a zero anywhere marks the shape as not
            // stretchable.
            return {size.x, 1, size.z};
        case Primitive::Quad:
            return {size.x, size.y, 1};
        // Stretching a capsule would squash its round ends, so it falls through to zero and is
        // built at its real size.
        case Primitive::Capsule:
            break;
    }
    return Vector3::zero();
}

bool stretchable(const Vector3& stretch) { return stretch.x != 0 && stretch.y != 0 && stretch.z != 0; }

}  // namespace

void MeshFilter::setModel(AssetRef<MeshSource> model, std::string node) {
    model_ = std::move(model);
    node_ = std::move(node);
    // unitMesh_ may stay, since it depends on the primitive alone.
    mesh_.reset();
}

void MeshFilter::setPrimitive(Primitive primitive, const Vector3& size) {
    primitive_ = primitive;
    size_ = size;
    model_ = {};
    node_.clear();
    madeInCode_ = false;
    mesh_.reset();
    unitMesh_.reset();
}

void MeshFilter::setMesh(std::shared_ptr<const Mesh> mesh) {
    mesh_ = std::move(mesh);
    madeInCode_ = true;
    unitMesh_.reset();
}

// A primitive draws as its shape's unit mesh stretched to size; a model or a mesh set in code as itself.
bool MeshFilter::drawsStretchedPrimitive() const {
    return !madeInCode_ && !model_ && stretchable(stretchOf(primitive_, size_));
}

const Mesh& MeshFilter::drawnMesh() const {
    // A box of size (2, 3, 4) takes the unit box here and (2, 3, 4) from drawnScale(). A capsule,
    // or a size with a zero in a used axis, takes its own mesh and a scale of one.
    if (!drawsStretchedPrimitive()) return *mesh();
    if (!unitMesh_) unitMesh_ = sharedPrimitive(primitive_, Vector3::one());
    return *unitMesh_;
}

Vector3 MeshFilter::drawnScale() const {
    return drawsStretchedPrimitive() ? stretchOf(primitive_, size_) : Vector3::one();
}

const std::shared_ptr<const Mesh>& MeshFilter::mesh() const {
    // The model is tried first; a node without a mesh leaves mesh_ null, and the next line then
    // fills in the primitive.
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
