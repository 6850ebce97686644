#pragma once
// Level geometry that stays put, combined when its scene has loaded: the renderers
// of one material in one region of the level become one mesh in world space, drawn
// in one call, culled and lit by the region's bounds. What may be combined is the
// renderers on objects where neither the object nor any ancestor carries a component
// that acts on its own (per-frame or physics-step hooks, trigger or collision
// callbacks, routines, operations callable by name or by message). Code may still
// reach a combined object: a member that moves, is switched off or destroyed, or
// changes mesh, material, layer or shadow setting leaves its chunk at the next frame
// (the chunk is rebuilt without it) and draws alone from then on.
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/bounds.h"
#include "engine/math/matrix4x4.h"

namespace engine {
class Material;
class Mesh;
class MeshRenderer;
class Scene;
}  // namespace engine

namespace engine::render_detail {

struct StaticChunk {
    struct Member {
        Ref<MeshRenderer> ref;
        const MeshRenderer* renderer = nullptr;
        std::shared_ptr<const Mesh> mesh;
        Matrix4x4 model;
        int layer = 0;
    };
    std::shared_ptr<const Mesh> mesh;  // the members' triangles in world space
    std::shared_ptr<Material> material;
    const Scene* scene = nullptr;
    int layer = 0;
    bool castShadows = true;
    bool receiveShadows = true;
    std::vector<Member> members;
    std::vector<const MeshRenderer*> renderers;  // the members, for the frame's bookkeeping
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
    // Serials of combined meshes dropped since the last call, whose GPU copies can go.
    std::vector<std::uint64_t> takeReleasedMeshes();

private:
    void rebuild(StaticChunk& chunk);
    void forget(const StaticChunk& chunk);

    std::vector<StaticChunk> chunks_;
    std::unordered_set<const MeshRenderer*> members_;
    std::vector<std::uint64_t> released_;
};

}  // namespace engine::render_detail
