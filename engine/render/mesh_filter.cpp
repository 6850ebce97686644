#include "engine/render/mesh_filter.h"

#include <map>
#include <tuple>

namespace engine {
namespace {

std::shared_ptr<const Mesh> sharedPrimitive(Primitive shape, const Vector3& size) {
    static std::map<std::tuple<Primitive, float, float, float>, std::shared_ptr<const Mesh>> cache;
    auto& slot = cache[{shape, size.x, size.y, size.z}];
    if (!slot) slot = buildPrimitive(shape, size);
    return slot;
}

}  // namespace

void MeshFilter::setPrimitive(Primitive primitive, const Vector3& size) {
    primitive_ = primitive;
    size_ = size;
    mesh_.reset();
}

const std::shared_ptr<const Mesh>& MeshFilter::mesh() const {
    if (!mesh_) mesh_ = sharedPrimitive(primitive_, size_);
    return mesh_;
}

void MeshFilter::describe(TypeBuilder<MeshFilter>& b) {
    b.field("mesh", &MeshFilter::primitive_).field("size", &MeshFilter::size_, FieldRule::flatSize());
}

}  // namespace engine
