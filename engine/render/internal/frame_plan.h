#pragma once
// One frame decided before any drawing: which cameras draw in what order, what
// each sees after culling, the lights of every object, the batches and the
// shadow pass. Both backends execute the same plan, so the null backend's
// bookkeeping is what the GL backend really does.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/matrix4x4.h"
#include "engine/render/camera.h"
#include "engine/render/image_effect.h"
#include "engine/render/internal/recycled_list.h"

namespace engine {
class Light;
class Material;
class Mesh;
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

namespace engine::render_detail {

constexpr int kMaxLightsPerObject = 4;
// Lights one view may use between all its objects: what the lit shader's table holds.
constexpr int kMaxLightsPerView = 16;
// Meshes this small that share a material go in one call as parts (a model's pieces,
// say), as long as parts times copies stay within the copies one call can carry.
constexpr std::size_t kMaxPartVertices = 2048;
constexpr std::size_t kMaxPartCopies = 204;  // what 16 KB of uniforms hold at 80 bytes a copy

struct LightSet {
    std::array<const Light*, kMaxLightsPerObject> lights{};
    int count = 0;
    bool operator==(const LightSet&) const = default;
};

// One camera-facing particle quad.
struct Billboard {
    Vector3 centre;
    float size = 1;
    Color color;
};

// Copies of one mesh with one material: one draw call, each copy with its own
// lights. A batch of parts draws copies of several small meshes in one call instead:
// `parts` lists them (by serial) and each copy names its own. A particle system's
// batch has no mesh: its billboards, back to front, are the call.
struct Batch {
    const Mesh* mesh = nullptr;  // null for parts and particles
    const Material* material = nullptr;
    bool receiveShadows = true;
    std::vector<Matrix4x4> models;
    std::vector<LightSet> lights;  // per copy, out of the view's lights
    int mostLights = 0;            // of any copy: the shader loops over no more
    std::vector<const Mesh*> parts;
    std::vector<std::uint16_t> partOf;  // per copy of parts: its place in `parts`
    std::vector<const MeshRenderer*> renderers;
    const ParticleSystem* particles = nullptr;
    std::vector<Billboard> billboards;
    // Where it comes in its pass: opaque batches by how near their nearest member comes,
    // transparent ones by depth along the view; ties go by the order batches were met in.
    float distance = 0;
    int sequence = 0;

    std::size_t copies() const { return particles ? billboards.size() : models.size(); }
    std::int64_t triangles() const;
    void recycle();
};

struct ShadowPlan {
    const Light* light = nullptr;  // null: no shadow map this frame
    int size = 0;
    Matrix4x4 viewProjection = Matrix4x4::identity();
    RecycledList<Batch> casters;
};

// One full-screen pass over a camera's image, with the values its shader gets this frame.
struct EffectPass {
    const ImageEffect* effect = nullptr;
    std::vector<ImageEffectParameter> parameters;

    void recycle() { parameters.clear(); }
};

struct CameraPlan {
    const Camera* camera = nullptr;
    Matrix4x4 view, projection;
    Vector3 position;
    int x = 0, y = 0, width = 0, height = 0;  // pixels of the render target
    CameraClear clear = CameraClear::Skybox;
    Color background;
    const Material* sky = nullptr;  // skybox clear with a sky material set
    std::vector<const Light*> lights;  // every light its batches use, at most kMaxLightsPerView
    // The table's first light is directional and so leads every lit copy's lights (directional
    // ones come first, and the brightest of them first): the shader may read it at a fixed place.
    bool sunFirst = false;
    RecycledList<Batch> opaque;       // nearest first
    RecycledList<Batch> decals;       // after the opaque surfaces, blended over them without writing depth
    RecycledList<Batch> transparent;  // back to front, one renderer or particle system each
    // Empty: the view is drawn straight into the target. Otherwise into an image of
    // the camera's size first, which these passes then carry into the camera's rectangle.
    RecycledList<EffectPass> effects;

    void recycle();
};

struct FramePlan {
    int targetWidth = 0, targetHeight = 0;  // the scaled 3D target
    int windowWidth = 0, windowHeight = 0;
    bool antiAliasing = false;  // the 3D image's edges softened on its way to the window
    bool softShadows = false;   // the lit shader reads the shadow map four times a pixel
    ShadowPlan shadow;
    RecycledList<CameraPlan> cameras;
    int maxLightsPerObject = 0;
    int lightCap = 1;  // lights an object may have at this quality level
    bool countOpaqueFragments = false;
    std::vector<std::uint64_t> releasedMeshes;  // serials of meshes gone for good: their GPU copies can go
};

class StaticBatches;

// Fills `frame` anew, reusing the storage it kept from the frames before. Combined
// chunks of `statics` are drawn in place of their members. `releasedMeshes` is left alone.
void planFrame(FramePlan& frame, int windowWidth, int windowHeight, bool instancing, const StaticBatches& statics);

}  // namespace engine::render_detail
