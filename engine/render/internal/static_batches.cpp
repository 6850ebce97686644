#include "engine/render/internal/static_batches.h"

#include <cmath>
#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/core/object.h"
#include "engine/core/scene.h"
#include "engine/render/internal/registry.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/mesh_renderer.h"

namespace engine::render_detail {
namespace {

// The side of the square of level a chunk gathers (by its members' centres): small
// enough that culling skips most of the level behind the camera, and that the lights
// chosen for the chunk's bounds are the ones that reach its members.
constexpr float kRegionMetres = 32;

bool actsOnItsOwn(const ComponentType& type) {
    constexpr std::uint32_t kActing = HookUpdate | HookLateUpdate | HookFixedUpdate | HookTrigger | HookCollision;
    return (type.hooks & kActing) != 0 || !type.routines.empty() || !type.operations.empty();
}

bool staysPut(const Object& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (const auto& component : t->object().components())
            if (actsOnItsOwn(component->type())) return false;
    return true;
}

bool unchanged(const StaticChunk::Member& m, const StaticChunk& chunk) {
    const MeshRenderer* r = m.ref.get();
    if (!r || !r->isActiveAndEnabled() || r->mesh() != m.mesh.get()) return false;
    if (&r->drawnMaterial() != chunk.material.get() || r->object().layer() != m.layer) return false;
    if (r->castShadows() != chunk.castShadows || r->receiveShadows() != chunk.receiveShadows) return false;
    return std::memcmp(r->transform().localToWorldMatrix().m, m.model.m, sizeof m.model.m) == 0;
}

}  // namespace

void StaticBatches::combine(const Scene& scene) {
    struct Region {
        int x, z;
        bool operator==(const Region&) const = default;
    };
    std::vector<std::pair<Region, StaticChunk>> made;
    for (MeshRenderer* r : enabled<MeshRenderer>()) {
        if (&r->object().scene() != &scene || contains(r)) continue;
        const MeshFilter* filter = r->object().getComponent<MeshFilter>();
        if (!filter || !filter->mesh()) continue;
        std::shared_ptr<Material> material = r->sharedMaterial();
        // An own copy of the material is made to be changed; other shaders blend or sort.
        if (&r->drawnMaterial() != material.get()) continue;
        if (material->shader() != ShaderKind::Lit && material->shader() != ShaderKind::Unlit) continue;
        if (!staysPut(r->object())) continue;
        const Vector3 centre = r->worldBounds().center;
        const Region region{static_cast<int>(std::floor(centre.x / kRegionMetres)),
                            static_cast<int>(std::floor(centre.z / kRegionMetres))};
        const int layer = r->object().layer();
        auto found = std::find_if(made.begin(), made.end(), [&](const auto& m) {
            const StaticChunk& c = m.second;
            return m.first == region && c.material == material && c.layer == layer &&
                   c.castShadows == r->castShadows() && c.receiveShadows == r->receiveShadows();
        });
        if (found == made.end()) {
            StaticChunk chunk;
            chunk.material = material;
            chunk.scene = &scene;
            chunk.layer = layer;
            chunk.castShadows = r->castShadows();
            chunk.receiveShadows = r->receiveShadows();
            made.emplace_back(region, std::move(chunk));
            found = made.end() - 1;
        }
        found->second.members.push_back({r, r, filter->mesh(), r->transform().localToWorldMatrix(), layer});
    }
    for (auto& [region, chunk] : made) {
        if (chunk.members.size() < 2) continue;  // one object gains nothing from a copy of its mesh
        for (const StaticChunk::Member& m : chunk.members) members_.insert(m.renderer);
        rebuild(chunk);
        chunks_.push_back(std::move(chunk));
    }
}

void StaticBatches::release(const Scene& scene) {
    std::erase_if(chunks_, [&](const StaticChunk& chunk) {
        if (chunk.scene != &scene) return false;
        forget(chunk);
        return true;
    });
}

void StaticBatches::refresh() {
    std::erase_if(chunks_, [&](StaticChunk& chunk) {
        const std::size_t before = chunk.members.size();
        std::erase_if(chunk.members, [&](const StaticChunk::Member& m) {
            if (unchanged(m, chunk)) return false;
            members_.erase(m.renderer);
            return true;
        });
        if (chunk.members.size() == before) return false;
        if (chunk.members.size() < 2) {
            forget(chunk);
            return true;
        }
        rebuild(chunk);
        return false;
    });
}

std::vector<std::uint64_t> StaticBatches::takeReleasedMeshes() { return std::exchange(released_, {}); }

// The same world-space vertices and normals the surface shader makes from each member's
// model matrix, so the combined mesh draws the picture its members drew.
void StaticBatches::rebuild(StaticChunk& chunk) {
    if (chunk.mesh) released_.push_back(chunk.mesh->serial());
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    chunk.renderers.clear();
    for (const StaticChunk::Member& m : chunk.members) {
        const Matrix4x4& model = m.model;
        Vector3 squaredScale;
        for (int column = 0; column < 3; ++column) {
            const Vector3 axis{model(0, column), model(1, column), model(2, column)};
            squaredScale[column] = Vector3::dot(axis, axis);
        }
        const auto base = static_cast<std::uint32_t>(vertices.size());
        for (const Vertex& v : m.mesh->vertices()) {
            const Vector3 n{v.normal.x / squaredScale.x, v.normal.y / squaredScale.y, v.normal.z / squaredScale.z};
            vertices.push_back({model.multiplyPoint3x4(v.position), model.multiplyVector(n), v.uv});
        }
        for (std::uint32_t i : m.mesh->indices()) indices.push_back(base + i);
        chunk.renderers.push_back(m.renderer);
    }
    chunk.mesh = std::make_shared<Mesh>(std::move(vertices), std::move(indices));
}

void StaticBatches::forget(const StaticChunk& chunk) {
    for (const StaticChunk::Member& m : chunk.members) members_.erase(m.renderer);
    if (chunk.mesh) released_.push_back(chunk.mesh->serial());
}

}  // namespace engine::render_detail
