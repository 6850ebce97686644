#pragma once
// Level geometry that stays put, combined when its scene has loaded: the renderers
// of one surface (materials that differ only in texture scale and offset, which the
// vertices take in) in one region of the level become one mesh in world space,
// drawn in one call, culled and lit by the region's bounds; the shadow pass draws
// each region's casters as one mesh whatever their material.
//
// What may be combined: renderers with a lit or unlit shared material on objects
// where neither the object nor any ancestor carries a component that acts on its
// own (per-frame or physics-step hooks, trigger or collision callbacks, routines,
// operations callable by name or by message). Code may still reach a combined
// object: a member that moves, is switched off or destroyed, or changes mesh,
// material, layer or shadow setting (or whose material changes) leaves its chunk
// before the next frame is drawn, and draws alone from then on.
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/matrix4x4.h"
#include "engine/math/vector2.h"

namespace engine {
class Material;
class Mesh;
class MeshRenderer;
class Scene;
}  // namespace engine

namespace engine::render_detail {

struct Region {
    const Scene* scene = nullptr;
    int x = 0, z = 0;
    bool operator==(const Region&) const = default;
};

struct StaticChunk {
    // A member's material as it was combined: the chunk lets the member go once it changes.
    struct Source {
        std::shared_ptr<Material> material;
        Vector2 scale, offset;
    };
    struct Member {
        Ref<MeshRenderer> ref;
        const MeshRenderer* renderer = nullptr;
        std::shared_ptr<const Mesh> mesh;
        Matrix4x4 model;
        int layer = 0;
        std::size_t source = 0;
    };
    Region region;
    std::shared_ptr<const Mesh> mesh;  // the members' triangles in world space
    std::shared_ptr<Material> material;  // the surface, its texture laid by the vertices
    int layer = 0;
    bool castShadows = true;
    bool receiveShadows = true;
    std::vector<Source> sources;
    std::vector<Member> members;
    std::vector<const MeshRenderer*> renderers;  // the members, for the frame's bookkeeping
};

// Shadow casters of a part of a region, every material together.
struct CasterChunk {
    Region region;
    std::shared_ptr<const Mesh> mesh;
};

class StaticBatches {
public:
    // Combines what may be combined among the scene's enabled renderers.
    void combine(const Scene& scene);
    // Drops the scene's chunks, before its objects go.
    void release(const Scene& scene);
    // Lets go of members that no longer stay put, rebuilding their chunks.
    void refresh();

    bool contains(const MeshRenderer* renderer) const { return members_.count(renderer) != 0; }
    const std::vector<StaticChunk>& chunks() const { return chunks_; }
    const std::vector<CasterChunk>& casters() const { return casters_; }
    // Serials of combined meshes dropped since the last call, whose GPU copies can go,
    // in place of what `out` held.
    void takeReleasedMeshes(std::vector<std::uint64_t>& out);

private:
    void rebuild(StaticChunk& chunk);
    void forget(const StaticChunk& chunk);
    void rebuildCasters();
    void dropMesh(const std::shared_ptr<const Mesh>& mesh);

    std::vector<StaticChunk> chunks_;
    std::vector<CasterChunk> casters_;
    std::vector<Region> changedRegions_;  // whose casters need making again
    std::unordered_set<const MeshRenderer*> members_;
    std::vector<std::uint64_t> released_;
    std::vector<bool> sourceKept_;  // per source of the chunk being refreshed; kept to spare the allocation
};

}  // namespace engine::render_detail
