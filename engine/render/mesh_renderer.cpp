/*
 * Settles which material and mesh an object is drawn with, and how large a box it fills in the
 * world. A material is chosen in order: this renderer's own copy, the first listed asset, the
 * model's material, then the fallback. The geometry comes from the MeshFilter on the same object,
 * looked up anew on each call, so no pointer to it is kept here.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/object.h"
#include "engine/render/internal/registry.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"

namespace engine {

std::shared_ptr<Material> MeshRenderer::sharedMaterial() const {
    if (!materials_.empty() && materials_.front()) return materials_.front().asset;
    // A model node shows in the file's own material unless content names another.
    const MeshFilter* filter = object().getComponent<MeshFilter>();
    auto fromModel = filter ? filter->modelMaterial() : nullptr;
    return fromModel ? fromModel : Material::missing();
}

void MeshRenderer::setSharedMaterial(std::shared_ptr<Material> material) {
    std::string path = material ? material->path() : std::string();
    if (materials_.empty()) materials_.emplace_back();
    materials_.front() = AssetRef<Material>{std::move(path), std::move(material)};
    // drawnMaterial() prefers the own copy, so keeping it would hide the material just set. A
    // reference taken earlier from material() must not be used after this.
    own_.reset();
}

Material& MeshRenderer::material() {
    if (!own_) own_ = std::make_shared<Material>(*sharedMaterial());
    return *own_;
}

const Material& MeshRenderer::drawnMaterial() const { return own_ ? *own_ : *sharedMaterial(); }

const MeshFilter* MeshRenderer::meshFilter() const { return object().getComponent<MeshFilter>(); }

const Mesh* MeshRenderer::mesh() const {
    const MeshFilter* filter = meshFilter();
    return filter ? filter->mesh().get() : nullptr;
}

Bounds MeshRenderer::worldBounds() const {
    const Mesh* m = mesh();
    const Bounds local = m ? m->bounds() : Bounds{};
    const Matrix4x4& world = transform().localToWorldMatrix();
    // The box around the transformed box: centre moves, extents spread over the absolute axes.
    const Vector3 centre = world.multiplyPoint3x4(local.center);
    Vector3 extents;
    // A box with extents of 0.5 turned 45 degrees about the up axis gets 0.707 * 0.5 + 0.707 * 0.5
    // = 0.707 along x and z. Without the absolute values the two terms would cancel on one of
    // those axes.
    for (int row = 0; row < 3; ++row)
        extents[row] = std::fabs(world(row, 0)) * local.extents.x + std::fabs(world(row, 1)) * local.extents.y +
                       std::fabs(world(row, 2)) * local.extents.z;
    return {centre, extents};
}

void MeshRenderer::onEnable() { render_detail::join(this); }
void MeshRenderer::onDisable() { render_detail::leave(this); }

void MeshRenderer::describe(TypeBuilder<MeshRenderer>& b) {
    b.field("materials", &MeshRenderer::materials_)
        .field("castShadows", &MeshRenderer::castShadows_)
        .field("receiveShadows", &MeshRenderer::receiveShadows_);
}

}  // namespace engine
