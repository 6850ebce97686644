/*
 * Merges the meshes of renderers that stay put into shared world-space meshes, and keeps those in
 * step with the objects they came from. combine() sorts a scene's renderers into chunks by region,
 * surface, layer and shadow flags, then rebuild() bakes each chunk's vertices. refresh() compares
 * members with what was recorded at combining and rebuilds or dissolves the chunks that lost some.
 * rebuild() and forget() note the region in changedRegions_, from which rebuildCasters() remakes
 * the shadow meshes, so it has to run after chunks_ is up to date. Serials of replaced meshes
 * gather in released_ until takeReleasedMeshes() collects them.
 */
#include "engine/render/internal/static_batches.h"

#include <algorithm>
#include <cmath>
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
// Casters gather over smaller squares: the shadow map covers a few tens of metres
// around the view, and every caster outside it is vertex work for nothing.
constexpr int kCasterSquaresPerSide = 2;

Vector3 centreOf(const StaticChunk::Member& m) { return m.model.multiplyPoint3x4(m.mesh->bounds().center); }

// Judges the component's type and not its state, so a component that is switched off at the moment
// still counts.
bool actsOnItsOwn(const ComponentType& type) {
    constexpr std::uint32_t kActing = HookUpdate | HookLateUpdate | HookFixedUpdate | HookTrigger | HookCollision;
    return (type.hooks & kActing) != 0 || !type.routines.empty() || !type.operations.empty();
}

bool staysPut(const Object& object) {
    // The parents are walked too, since a script that moves an ancestor moves this object with it.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (const auto& component : t->object().components())
            if (actsOnItsOwn(component->type())) return false;
    return true;
}

// The chunk's surface is a private copy, so an edit to the shared material shows up as a
// difference from it. Scale and offset are compared with the recorded values because they are
// baked into the vertices and reset in the copy.
bool sourceUnchanged(const StaticChunk::Source& s, const Material& surface) {
    return s.material->drawsLike(surface) && s.material->textureScale() == s.scale &&
           s.material->textureOffset() == s.offset;
}

bool memberUnchanged(const StaticChunk::Member& m, const StaticChunk& chunk) {
    const MeshRenderer* r = m.ref.get();
    if (!r || !r->isActiveAndEnabled() || r->mesh() != m.mesh.get()) return false;
    if (&r->drawnMaterial() != chunk.sources[m.source].material.get() || r->object().layer() != m.layer) return false;
    if (r->castShadows() != chunk.castShadows || r->receiveShadows() != chunk.receiveShadows) return false;
    // An exact byte comparison: the smallest movement lets the member go, as the baked vertices
    // would no longer match its place.
    return std::memcmp(r->transform().localToWorldMatrix().m, m.model.m, sizeof m.model.m) == 0;
}

// The world-space vertices and normals the surface shader makes from a model matrix,
// so a combined mesh draws the picture its members drew.
void appendInWorld(const Mesh& mesh, const Matrix4x4& model, Vector2 uvScale, Vector2 uvOffset,
                   std::vector<Vertex>& vertices, std::vector<std::uint32_t>& indices) {
    // Squared lengths of the model's axes. Dividing a normal by them before multiplying by the
    // model leaves it scaled by one over the scale, which keeps it upright on a stretched surface:
    // with x scaled by 2, a normal x of 1 becomes 1/4, then 1/2. The result is not of unit length.
    Vector3 squaredScale;
    for (int column = 0; column < 3; ++column) {
        const Vector3 axis{model(0, column), model(1, column), model(2, column)};
        squaredScale[column] = Vector3::dot(axis, axis);
    }
    // The mesh's indices count from its own first vertex, so they are shifted by the vertices
    // already there: after a mesh of 24 vertices, index 0 becomes 24.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    for (const Vertex& v : mesh.vertices()) {
        const Vector3 n{v.normal.x / squaredScale.x, v.normal.y / squaredScale.y, v.normal.z / squaredScale.z};
        const Vector2 uv{v.uv.x * uvScale.x + uvOffset.x, v.uv.y * uvScale.y + uvOffset.y};
        vertices.push_back({model.multiplyPoint3x4(v.position), model.multiplyVector(n), uv});
    }
    for (std::uint32_t i : mesh.indices()) indices.push_back(base + i);
}

}  // namespace

void StaticBatches::combine(const Scene& scene) {
    std::vector<StaticChunk> made;
    for (MeshRenderer* r : enabled<MeshRenderer>()) {
        // Renderers already in a chunk are passed over, so combining the same scene again adds
        // just the newcomers.
        if (&r->object().scene() != &scene || contains(r)) continue;
        const MeshFilter* filter = r->object().getComponent<MeshFilter>();
        if (!filter || !filter->mesh()) continue;
        std::shared_ptr<Material> material = r->sharedMaterial();
        // An own copy of the material is made to be changed; other shaders blend or sort.
        if (&r->drawnMaterial() != material.get()) continue;
        if (material->shader() != ShaderKind::Lit && material->shader() != ShaderKind::Unlit) continue;
        if (!staysPut(r->object())) continue;
        const Vector3 centre = r->worldBounds().center;  // the same point as centreOf() gives
        // floor keeps regions equal in size across zero: x = -5 falls in region -1 and x = 5 in
        // region 0, where a plain cast would put both in 0.
        const Region region{&scene, static_cast<int>(std::floor(centre.x / kRegionMetres)),
                            static_cast<int>(std::floor(centre.z / kRegionMetres))};
        const int layer = r->object().layer();
        auto chunk = std::find_if(made.begin(), made.end(), [&](const StaticChunk& c) {
            return c.region == region && c.material->drawsLike(*material) && c.layer == layer &&
                   c.castShadows == r->castShadows() && c.receiveShadows == r->receiveShadows();
        });
        if (chunk == made.end()) {
            StaticChunk& c = made.emplace_back();
            c.region = region;
            // A copy, so that later edits to the shared material neither reach the chunk nor go
            // unnoticed by refresh(). Its scale and offset are neutral because the vertices
            // already carry each member's own; leaving them would apply them twice.
            c.material = std::make_shared<Material>(*material);
            c.material->setTextureScale(Vector2::one());
            c.material->setTextureOffset(Vector2{});
            c.layer = layer;
            c.castShadows = r->castShadows();
            c.receiveShadows = r->receiveShadows();
            // emplace_back may have moved the vector's storage, so the iterator is taken afresh.
            chunk = made.end() - 1;
        }
        // Members that share a material share one source, matched by pointer, so refresh() judges
        // each material once per chunk.
        auto source = std::find_if(chunk->sources.begin(), chunk->sources.end(),
                                   [&](const StaticChunk::Source& s) { return s.material == material; });
        if (source == chunk->sources.end())
            source = chunk->sources.insert(chunk->sources.end(),
                                           {material, material->textureScale(), material->textureOffset()});
        // The ref tells whether the renderer still exists; the plain pointer is the key in
        // members_, usable for removal even when the ref gives null.
        chunk->members.push_back({r, r, filter->mesh(), r->transform().localToWorldMatrix(), layer,
                                  static_cast<std::size_t>(source - chunk->sources.begin())});
    }
    for (StaticChunk& chunk : made) {
        if (chunk.members.size() < 2) continue;  // one object gains nothing from a copy of its mesh
        // Members are registered here and not while gathering, so a renderer left alone in its
        // group stays out of members_.
        for (const StaticChunk::Member& m : chunk.members) members_.insert(m.renderer);
        rebuild(chunk);
        chunks_.push_back(std::move(chunk));
    }
    rebuildCasters();
}

void StaticBatches::release(const Scene& scene) {
    std::erase_if(chunks_, [&](const StaticChunk& chunk) {
        if (chunk.region.scene != &scene) return false;
        forget(chunk);
        return true;
    });
    rebuildCasters();
}

void StaticBatches::refresh() {
    std::erase_if(chunks_, [&](StaticChunk& chunk) {
        // Members can only leave during a refresh, so an equal count afterwards means the chunk is
        // unchanged and keeps its mesh.
        const std::size_t before = chunk.members.size();
        sourceKept_.clear();
        for (const StaticChunk::Source& s : chunk.sources) sourceKept_.push_back(sourceUnchanged(s, *chunk.material));
        std::erase_if(chunk.members, [&](const StaticChunk::Member& m) {
            if (sourceKept_[m.source] && memberUnchanged(m, chunk)) return false;
            members_.erase(m.renderer);
            return true;
        });
        if (chunk.members.size() == before) return false;
        if (chunk.members.size() < 2) {
            // The one member left, if any, is taken out of members_ as well and goes back to
            // drawing by itself.
            forget(chunk);
            return true;
        }
        rebuild(chunk);
        return false;
    });
    if (!changedRegions_.empty()) rebuildCasters();
}

void StaticBatches::takeReleasedMeshes(std::vector<std::uint64_t>& out) {
    // Emptied before the swap, so released_ starts again with no serials and the caller's old ones
    // do not come back.
    out.clear();
    out.swap(released_);  // the two lists trade storage back and forth
}

void StaticBatches::rebuild(StaticChunk& chunk) {
    // The old mesh's serial must be noted before the pointer is replaced; a chunk built for the
    // first time has none.
    dropMesh(chunk.mesh);
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    chunk.renderers.clear();
    for (const StaticChunk::Member& m : chunk.members) {
        const StaticChunk::Source& s = chunk.sources[m.source];
        appendInWorld(*m.mesh, m.model, s.scale, s.offset, vertices, indices);
        chunk.renderers.push_back(m.renderer);
    }
    chunk.mesh = std::make_shared<Mesh>(std::move(vertices), std::move(indices));
    changedRegions_.push_back(chunk.region);
}

// Undoes a chunk's bookkeeping but leaves it in chunks_; the callers erase it right after.
void StaticBatches::forget(const StaticChunk& chunk) {
    for (const StaticChunk::Member& m : chunk.members) members_.erase(m.renderer);
    dropMesh(chunk.mesh);
    changedRegions_.push_back(chunk.region);
}

// Only the regions whose chunks changed are made again.
void StaticBatches::rebuildCasters() {
    std::erase_if(casters_, [&](const CasterChunk& c) {
        if (std::find(changedRegions_.begin(), changedRegions_.end(), c.region) == changedRegions_.end())
            return false;
        dropMesh(c.mesh);
        return true;
    });
    for (std::size_t i = 0; i < changedRegions_.size(); ++i) {
        const Region region = changedRegions_[i];
        // A region is listed once for each chunk that changed in it. Without this test its casters
        // would be made, and drawn, twice.
        if (std::find(changedRegions_.begin(), changedRegions_.begin() + static_cast<long>(i), region) !=
            changedRegions_.begin() + static_cast<long>(i))
            continue;
        constexpr int kSquares = kCasterSquaresPerSide * kCasterSquaresPerSide;
        std::vector<Vertex> vertices[kSquares];
        std::vector<std::uint32_t> indices[kSquares];
        for (const StaticChunk& chunk : chunks_)
            if (chunk.region == region && chunk.castShadows)
                for (const StaticChunk::Member& m : chunk.members) {
                    const Vector3 c = centreOf(m);
                    // Which half of the region a coordinate falls in, 16 metres each. In region 1,
                    // x = 40 gives 0.25 of the way, so square 0, and x = 50 gives 0.56, so square
                    // 1. The clamp holds rounding at the borders inside the array.
                    auto square = [](float v, int region) {
                        const float within = v / kRegionMetres - static_cast<float>(region);
                        return std::clamp(static_cast<int>(within * kCasterSquaresPerSide), 0,
                                          kCasterSquaresPerSide - 1);
                    };
                    const int k = square(c.x, region.x) * kCasterSquaresPerSide + square(c.z, region.z);
                    appendInWorld(*m.mesh, m.model, Vector2::one(), Vector2{}, vertices[k], indices[k]);
                }
        // A square without casters gets no mesh, and a region whose chunks are gone ends up with
        // none at all.
        for (int k = 0; k < kSquares; ++k)
            if (!indices[k].empty())
                casters_.push_back({region, std::make_shared<Mesh>(std::move(vertices[k]), std::move(indices[k]))});
    }
    changedRegions_.clear();
}

void StaticBatches::dropMesh(const std::shared_ptr<const Mesh>& mesh) {
    if (mesh) released_.push_back(mesh->serial());
}

}  // namespace engine::render_detail
